/*
 * Hides and shows an object by comparing its tags with the manager's hidden set each time that set
 * is announced as changed. `Apply` is the single path for both directions: it acts only when the
 * answer flips, takes a snapshot before hiding, and then sets layers and shadow casters from
 * `_hidden`. The snapshot limits which objects `SetLayers` touches.
 */
#include "cutscenes/CutsceneHidingObject.h"

#include "adventure/tags/ITagsProvider.h"
#include "cutscenes/CutsceneManager.h"
#include "rendering/shadows/DynamicShadowCasters.h"
#include "rendering/shadows/MeshShadowCaster.h"
#include "session/GameSession.h"

#include <algorithm>

namespace ember::cutscenes {

using session::GameSession;

void CutsceneHidingObject::OnStart() {
    if (!GameSession::Started() || !GameSession::HasManager<CutsceneManager>()) {
        // `_cutsceneManager` stays null on this path, which is how `OnDestroy` knows that there is
        // no subscription to remove.
        SetEnabled(false);
        return;
    }
    _cutsceneManager = &GameSession::GetManager<CutsceneManager>();
    for (const auto& component : Owner().Components()) {
        if (dynamic_cast<const adventure::ITagsProvider*>(component.get())) {
            _entity = component.get();
            break;
        }
    }
    // Applied once by hand, since tags hidden before this object started were announced without
    // it. Both the manager and `_entity` must be set by now, because `ShouldHide` reads them.
    Apply();
    _cutsceneManager->OnHiddenTagsChanged += Bind<&CutsceneHidingObject::Apply>(this);
}

void CutsceneHidingObject::OnDestroy() {
    if (_cutsceneManager && GameSession::Started() && GameSession::HasManager<CutsceneManager>())
        _cutsceneManager->OnHiddenTagsChanged -= Bind<&CutsceneHidingObject::Apply>(this);
}

const std::vector<std::string>& CutsceneHidingObject::Tags() const {
    if (const auto* entity = dynamic_cast<const adventure::ITagsProvider*>(_entity.Get()))
        return entity->Tags();
    return _tags;
}

bool CutsceneHidingObject::ShouldHide() const {
    return std::ranges::any_of(Tags(),
                               [this](const std::string& tag) { return _cutsceneManager->IsObjectHidden(tag); });
}

void CutsceneHidingObject::Apply() {
    const bool hide = ShouldHide();
    // The event also comes when nothing changed. Without this return, a second hide would run
    // `Remember` on objects already moved, record the hidden layer as their own, and they could
    // never be shown again.
    if (hide == _hidden)
        return;
    if (hide)
        Remember();
    _hidden = hide;
    SetLayers(Owner());
    for (const auto& caster : _shadowCasters) {
        if (caster)
            caster->SetEnabled(!_hidden);
    }
    for (const auto& caster : _dynamicShadowCasters) {
        if (caster)
            caster->SetEnabled(!_hidden);
    }
}

void CutsceneHidingObject::Remember() {
    _childrenLayers.clear();
    const auto note = [this](const auto& self, const SceneObject& object) -> void {
        _childrenLayers[&object] = object.GetLayer();
        for (const auto& child : object.Children())
            self(self, *child);
    };
    note(note, Owner());
    _shadowCasters = Owner().GetComponentsInChildren<rendering::MeshShadowCaster>();
    _dynamicShadowCasters = Owner().GetComponentsInChildren<rendering::BaseDynamicMeshShadowCaster>();
}

void CutsceneHidingObject::SetLayers(SceneObject& object) {
    const auto remembered = _childrenLayers.find(&object);
    // An object missing from the snapshot ends the descent, so everything below it is left alone
    // too.
    if (remembered == _childrenLayers.end())
        return;
    object.SetLayer(_hidden ? _cutsceneHiddenLayer : remembered->second);
    for (const auto& child : object.Children())
        SetLayers(*child);
}

} // namespace ember::cutscenes
