#pragma once

#include "adventure/entities/IEntity.h"
#include "base/Cancellation.h"
#include "base/Task.h"
#include "city/root/TapHandler.h"

#include <optional>

namespace ember::adventure {

// Takes the city's taps on what stands on the land round it. One that heroes can reach is tapped; one out of their
// reach shows the way to it; one under fog or still hidden by it only answers. The city's input owns it.
class EntityTapHandler final : public city::BaseTapHandler<IEntity> {
public:
    ~EntityTapHandler() override;

    // What a tap that the tutorial lets through does, in the running adventure.
    static Task<> TapEntityAsync(Handle<IEntity> entity, CancellationToken token);

private:
    bool PreconditionCheck(const IEntity& entity) const override;
    bool OnTap(IEntity& entity) override;

    // Of the way shown for the last tap.
    std::optional<CancellationSource> _cts;
};

} // namespace ember::adventure
