#pragma once

#include "engine/render/Material.h"

namespace ember::ui {

// One graphic's own copy of a shared material, made anew when the graphic is given another.
class MaterialCopy {
public:
    // Whether `Of` would hand out the copy that it has.
    bool IsOf(const std::shared_ptr<const Material>& base) const { return base == _baseMaterial; }
    // Null for null.
    const std::shared_ptr<Material>& Of(const std::shared_ptr<const Material>& base) {
        if (base != _baseMaterial) {
            _baseMaterial = base;
            _createdMaterial = base ? std::make_shared<Material>(*base) : nullptr;
        }
        return _createdMaterial;
    }

private:
    std::shared_ptr<const Material> _baseMaterial;
    std::shared_ptr<Material> _createdMaterial;
};

} // namespace ember::ui
