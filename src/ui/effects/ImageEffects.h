#pragma once

#include "engine/canvas/Image.h"
#include "ui/effects/MaterialCopy.h"

// Components that drive the materials of the interface's images.
namespace ember::ui {

// Drains the colour from a group of images, each through a material of its own.
class GrayscaleEffect final : public Component {
public:
    // With `collect`, the list becomes the active images on and below this object.
    void Init(bool collect);
    void Show();
    void Hide();
    // From 0, in colour, to 1.
    void SetEffectAmount(float amount);

private:
    void OnCreated() override;

    std::vector<Handle<Image>> _imageList;
    bool _initOnAwake = true;
    DESCRIBE(GrayscaleEffect, Component, _imageList, _initOnAwake);
};

// An image whose material shapes its corners, and for that is told in "_UVRect" where the picture lies in its texture.
// Plain rounding needs only an image's `radius`.
class RoundedCornersImage final : public Image {
public:
    std::shared_ptr<const Material> MaterialForRendering() override;

private:
    DESCRIBE(RoundedCornersImage, Image);

    MaterialCopy _materialCopy;
};

struct BlackveilMaskData {
    // The hole is where this is opaque.
    const Sprite* Mask = nullptr;
    // Both are shares of the window's size.
    Vec2 Size;
    Vec2 MaskOffset;
    DESCRIBE(BlackveilMaskData, void, Mask, Size, MaskOffset);
};

// Cuts holes in a veil, whose material is to be like Materials/MaskedVeil. Masks after the second are ignored.
class BlackveilMask final : public Component {
public:
    // The hole's middle, from (0, 0) at the window's bottom left to (1, 1). Until then it lies outside.
    void SetPosition(int slot, Vec2 position);

private:
    void OnCreated() override;
    int SlotCount() const;

    Handle<Image> _image;
    std::vector<BlackveilMaskData> _masks;
    DESCRIBE(BlackveilMask, Component, _image, _masks);
};

} // namespace ember::ui
