#pragma once

#include "engine/assets/AssetRef.h"
#include "localization/LocaleData.h"

// How prices and rewards present themselves to the interface. A name is a text key.
namespace ember::inline engine {
class Sprite;
}

namespace ember::session {

// A picture at hand, one to load, or none.
class DescriptionIcon {
public:
    DescriptionIcon() = default;
    DescriptionIcon(const Sprite* sprite) : _sprite(sprite) {}
    DescriptionIcon(AssetRef<Sprite> reference) : _reference(std::move(reference)) {}

    // Null when there is none.
    Task<const Sprite*> Get(const CancellationToken& token) const;

private:
    const Sprite* _sprite = nullptr;
    AssetRef<Sprite> _reference;
};

class PriceDescription {
public:
    PriceDescription(std::string name, localization::LocaleData countText, localization::LocaleData currentCountText,
                     DescriptionIcon icon = {})
        : _name(std::move(name)),
          _countText(std::move(countText)),
          _currentCountText(std::move(currentCountText)),
          _icon(std::move(icon)) {}

    const std::string& Name() const { return _name; }
    const localization::LocaleData& CountText() const { return _countText; }
    // How many the player owns.
    const localization::LocaleData& CurrentCountText() const { return _currentCountText; }
    Task<const Sprite*> GetIconSprite(const CancellationToken& token = {}) const { return _icon.Get(token); }

private:
    std::string _name;
    localization::LocaleData _countText;
    localization::LocaleData _currentCountText;
    DescriptionIcon _icon;
};

class RewardDescription {
public:
    RewardDescription(std::string name, localization::LocaleData countText, bool isInfinite, uint8_t countGrade,
                      DescriptionIcon icon = {})
        : _name(std::move(name)),
          _countText(std::move(countText)),
          _isInfinite(isInfinite),
          _countGrade(countGrade),
          _icon(std::move(icon)) {}

    const std::string& Name() const { return _name; }
    const localization::LocaleData& CountText() const { return _countText; }
    bool IsInfinite() const { return _isInfinite; }
    // The reward's size against what the player owns, from 0 to 100.
    uint8_t CountGrade() const { return _countGrade; }
    Task<const Sprite*> GetIconSprite(const CancellationToken& token = {}) const { return _icon.Get(token); }

private:
    std::string _name;
    localization::LocaleData _countText;
    bool _isInfinite;
    uint8_t _countGrade;
    DescriptionIcon _icon;
};

} // namespace ember::session
