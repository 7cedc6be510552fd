/*
 * Changes how images are drawn by writing shader properties to material copies, so the shared
 * materials stay as they were. The greying and the veil install their copies in the images, while
 * the rounded image supplies its copy whenever its material is asked for.
 */
#include "ui/effects/ImageEffects.h"

#include "engine/render/Sprite.h"
#include "session/Constants.h"

#include <array>

namespace ember::ui {
namespace {

struct MaskProperties {
    ShaderId position;
    ShaderId size;
    ShaderId texture;
};

constexpr std::array<MaskProperties, 2> MaskSlots{{
    {"_MaskPosition", "_MaskSize", "_MaskTex"},
    {"_MaskPosition2", "_MaskSize2", "_MaskTex2"},
}};

} // namespace

void GrayscaleEffect::OnCreated() {
    if (!_initOnAwake)
        return;
    // Images are collected only when the template lists none; an authored list is kept.
    Init(_imageList.empty());
    SetEffectAmount(0);
}

void GrayscaleEffect::Init(bool collect) {
    if (collect)
        _imageList = Owner().GetComponentsInChildren<Image>();
    for (const Handle<Image>& image : _imageList)
        image->SetMaterial(std::make_shared<Material>(Required(session::Constants::Instance().GrayScaleMaterial)));
}

void GrayscaleEffect::Show() {
    // Init gives each image a fresh copy, which would lose an amount set earlier, so the amount is
    // written after it.
    Init(false);
    SetEffectAmount(1);
}

void GrayscaleEffect::Hide() {
    Init(false);
    SetEffectAmount(0);
}

void GrayscaleEffect::SetEffectAmount(float amount) {
    for (const Handle<Image>& image : _imageList)
        if (const std::shared_ptr<Material> material = image->GetMaterial())
            material->SetFloat("_EffectAmount", amount);
}

// A sprite always has a whole texture to itself.
std::shared_ptr<const Material> RoundedCornersImage::MaterialForRendering() {
    const std::shared_ptr<Material>& material = _materialCopy.Of(GetMaterial());
    if (material)
        material->SetVector("_UVRect", {0, 0, 1, 1});
    return material;
}

int BlackveilMask::SlotCount() const {
    // Three masks give 2, and a missing image gives 0, which also keeps SetPosition from touching
    // it.
    return _image ? static_cast<int>(std::min(_masks.size(), MaskSlots.size())) : 0;
}

void BlackveilMask::OnCreated() {
    if (!_image)
        return;
    const auto material = std::make_shared<Material>(Required(_image->GetMaterial()));
    for (int slot = 0; slot < SlotCount(); ++slot) {
        const BlackveilMaskData& mask = _masks[slot];
        material->SetVector(MaskSlots[slot].position, {-1, -1, 0, 0});
        material->SetVector(MaskSlots[slot].size, {mask.Size, 0, 0});
        if (mask.Mask)
            material->SetTexture(MaskSlots[slot].texture, mask.Mask->GetTexture());
    }
    _image->SetMaterial(material);
}

void BlackveilMask::SetPosition(int slot, Vec2 position) {
    // Position (0.5, 0.5) with offset (0.1, 0) is sent as (0.6, 0.5, 0, 0).
    if (slot >= 0 && slot < SlotCount())
        _image->GetMaterial()->SetVector(MaskSlots[slot].position, {position + _masks[slot].MaskOffset, 0, 0});
}

} // namespace ember::ui
