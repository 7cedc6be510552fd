#pragma once

#include "base/Log.h"

#include <string>
#include <vector>

namespace ember::inline engine {
class Asset;
}

namespace ember::city {
class AllCityConfigs;
class CityConfig;
} // namespace ember::city

// Finds the mistakes in the running engine's content that the game would meet only late, or quietly.
namespace ember::check {

// The mistakes found so far, each once, as "file: field: reason". Errors that are logged while it exists are among
// them.
class Report final : private LogSink {
public:
    Report() { Log::AddSink(*this); }
    Report(const Report&) = delete;
    ~Report() { Log::RemoveSink(*this); }

    void Add(std::string_view assetKey, std::string_view field, std::string_view reason);
    // For a file that is not JSON.
    void AddAt(std::string_view file, std::string_view reason);

    // Runs `action`. What it throws or logs is put down to that asset, unless it names a file itself.
    template <class Action>
    void Guarded(const std::string& assetKey, Action&& action) {
        _subject = assetKey;
        try {
            action();
        } catch (const std::exception& error) {
            AddThrown(error);
        }
    }

    const std::vector<std::string>& Problems() const { return _problems; }

private:
    void Write(LogLevel level, std::string_view line) override;
    void AddThrown(const std::exception& error);
    void AddOnce(std::string problem);

    std::string _subject;
    std::vector<std::string> _problems;
};

// Loads the assets of the files whose keys begin with `prefix`, copies the templates among them and binds their
// animations. Gives those that loaded.
std::vector<const Asset*> CheckAssets(std::string_view prefix, Report& report);

// Every text is in every language, and every text key in those assets has a text.
void CheckTexts(const std::vector<const Asset*>& assets, Report& report);

// Dialogues begin with a line, barrier steps name their timeline's barriers, and skip sections leave out nothing that
// must happen.
void CheckCutscenes(const std::vector<const Asset*>& assets, Report& report);

// Each city can be built, and has nothing that would stall its citizens or its player.
void CheckCities(const city::AllCityConfigs& cities, Report& report);

// Each adventure map's fog can clear and its ids are sound.
void CheckMaps(const std::vector<const Asset*>& assets, Report& report);
// The traps of the map's entities: prices nobody charges, chains that never end, creatures worked like obstacles.
void CheckEntities(const std::vector<const Asset*>& assets, Report& report);
// What the views of the map's entities show: an effect that has a template, a pulse with something to pulse, a mark on
// an emitter, and a view for every entity that a map places.
void CheckEntityViews(const std::vector<const Asset*>& assets, Report& report);

// A city's quests can all be reached and finished, and none of them waits for what the quest book never looks at.
void CheckQuests(const city::CityConfig& city, Report& report);

// The first city has what its tutorials take for granted: a train whose upgrade the stock pays for with the iron of
// the land's first deposit, two sites after it with a work place each, people to fill them, and a kitchen that the
// boards of the land's first cache let the stock pay for.
void CheckTutorialCity(const city::CityConfig& city, Report& report);

// All of the above, on everything. Gives the number of assets that loaded.
size_t CheckContent(Report& report);

} // namespace ember::check
