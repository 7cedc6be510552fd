/*
 * Turns a hand-written map text into a TextMap and, separately, checks a finished grid for
 * mistakes of content. Parser cuts the text into lines and walks them with one cursor. The size
 * has to come before either layer, and the legend before the land, because each glyph is looked up
 * while its row is read. Reading the land only collects the cells of each entity glyph; entities
 * are built once the text has ended, when their footprints are complete. ParseTextMap throws at
 * the first error, while FindMapMistakes gathers what it finds.
 */
#include "adventure/map/grid/TextMap.h"

#include "adventure/map/grid/MapGrid.h"
#include "base/Error.h"
#include "foundation/Parsing.h"

#include <limits>
#include <map>
#include <set>
#include <sstream>

namespace ember::adventure {
namespace {

// The largest id a map may use, itself included; FindMapMistakes reports ids beyond it, while the
// parser lets them through.
constexpr int MaxAuthoredInstanceId = 499999;

struct LandGlyph {
    bool Ground = true;
    float Height = 0;
};

// One glyph of the legend that places entities: a single one over all its cells, or one on each cell.
struct EntityGlyph {
    // Serves as a pattern: PlaceEntities copies it for each placement and fills in id, cells,
    // position and offset there.
    TextMapEntity Entity;
    bool Each = false;
};

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(line)};
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// Serves one text. The lines are views into it, so the text has to outlive the parser, and Run
// moves the map out at the end, so it can be called only once.
class Parser {
public:
    explicit Parser(std::string_view text) {
        for (size_t start = 0; start <= text.size();) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view line = text.substr(start, end - start);
            if (line.ends_with('\r'))
                line.remove_suffix(1);
            _lines.push_back(line);
            start = end + 1;
        }
    }

    TextMap Run() {
        while (_next < _lines.size()) {
            // Stepping on before the line is handled makes _next its number counted from 1, which
            // is what Fail prints.
            const std::string_view line = _lines[_next++];
            const std::vector<std::string> words = Words(line);
            // Applies only between layers: ReadRows takes its rows itself, so a row may begin with
            // # or look like a keyword.
            if (words.empty() || words[0].starts_with("#"))
                continue;
            const std::string& word = words[0];
            if (word == "size")
                ReadSize(words);
            else if (word == "origin")
                _map.Origin = ReadVector(words, 1);
            else if (word == "city")
                ReadCity(words);
            else if (word == "safe")
                ReadSafe(words);
            else if (word == "high")
                ReadHigh(words);
            else if (word == "ground" || word == "void")
                ReadLandGlyph(words);
            else if (word == "entity")
                ReadEntityGlyph(words);
            else if (word == "land")
                ReadLand();
            else if (word == "zones")
                ReadZones();
            else
                Fail("unknown word \"{}\"", word);
        }
        if (!_landRead)
            Fail("there is no land");
        PlaceEntities();
        return std::move(_map);
    }

private:
    template <class... Args>
    [[noreturn]] void Fail(fmt::format_string<const Args&...> format, const Args&... arguments) const {
        throw InvalidDataError("line {}: {}", _next, fmt::format(format, arguments...));
    }

    float Number(const std::vector<std::string>& words, size_t at) const {
        if (at >= words.size())
            Fail("\"{}\" needs more numbers", words[0]);
        const std::optional<float> value = TryParseNumber<float>(words[at]);
        if (!value)
            Fail("\"{}\" is not a number", words[at]);
        return *value;
    }

    int Integer(const std::vector<std::string>& words, size_t at) const {
        if (at >= words.size())
            Fail("\"{}\" needs more numbers", words[0]);
        const std::optional<int> value = TryParseNumber<int>(words[at]);
        if (!value)
            Fail("\"{}\" is not a whole number", words[at]);
        return *value;
    }

    uint8_t Zone(const std::vector<std::string>& words, size_t at) const {
        const int zone = Integer(words, at);
        // Zero is refused because in a cell it means no fog zone, see FogZoneOfGlyph; 255 is the
        // most a uint8_t holds.
        if (zone < 1 || zone > 255)
            Fail("a fog zone is 1 to 255, not {}", zone);
        return uint8_t(zone);
    }

    Vec3 ReadVector(const std::vector<std::string>& words, size_t at) const {
        return {Number(words, at), Number(words, at + 1), Number(words, at + 2)};
    }

    void ReadSize(const std::vector<std::string>& words) {
        _map.SizeX = Integer(words, 1);
        _map.SizeY = Integer(words, 2);
        // Checked before the cells are allocated. At the limit there are 4096 * 4096 = 16777216
        // cells, so x + y * SizeX fits an int.
        if (_map.SizeX < 1 || _map.SizeY < 1 || _map.SizeX > 4096 || _map.SizeY > 4096)
            Fail("a map is 1 to 4096 cells a side");
        _map.Cells.assign(size_t(_map.SizeX) * size_t(_map.SizeY), GridCell{});
    }

    // city X Y Z [radius R] [far F]
    void ReadCity(const std::vector<std::string>& words) {
        _map.CityPosition = ReadVector(words, 1);
        for (size_t at = 4; at < words.size(); at += 2) {
            if (words[at] == "radius")
                _map.CityRadius = Number(words, at + 1);
            else if (words[at] == "far")
                _map.CityFarRadius = Number(words, at + 1);
            else
                Fail("unknown word \"{}\"", words[at]);
        }
    }

    void ReadSafe(const std::vector<std::string>& words) {
        if (words.size() % 2 == 0)
            Fail("safe cells come as x and y");
        for (size_t at = 1; at < words.size(); at += 2)
            _map.SafeAreaPositions.push_back({Integer(words, at), Integer(words, at + 1)});
    }

    // high H = L1 L2 ...
    void ReadHigh(const std::vector<std::string>& words) {
        if (words.size() < 4 || words[2] != "=")
            Fail("write a high-fog zone as \"high 1 = 1 2\"");
        const uint8_t high = Zone(words, 1);
        if (_map.HighFog.contains(high))
            Fail("high-fog zone {} is given twice", high);
        HighFogData& zones = _map.HighFog[high];
        for (size_t at = 3; at < words.size(); ++at)
            zones.FogZoneIds.push_back(Zone(words, at));
    }

    // Ground, void and entity glyphs share one set of characters, since a land row could not tell
    // them apart otherwise.
    char Glyph(const std::vector<std::string>& words) const {
        if (words.size() < 2 || words[1].size() != 1)
            Fail("a glyph is one character");
        const char glyph = words[1][0];
        if (_land.contains(glyph) || _entities.contains(glyph))
            Fail("glyph '{}' is given twice", glyph);
        return glyph;
    }

    // ground G [height] | void G
    void ReadLandGlyph(const std::vector<std::string>& words) {
        const char glyph = Glyph(words);
        LandGlyph land{words[0] == "ground", 0};
        if (land.Ground && words.size() > 2)
            land.Height = Number(words, 2);
        _land[glyph] = land;
    }

    // entity G [each] ID TEMPLATE [tags T...] [lifts H]
    void ReadEntityGlyph(const std::vector<std::string>& words) {
        const char glyph = Glyph(words);
        EntityGlyph& entity = _entities[glyph];
        size_t at = 2;
        // The word "each" moves the id and the template one place on: in "entity T each 100 tree"
        // the id is word 3, without "each" it is word 2.
        entity.Each = at < words.size() && words[at] == "each";
        if (entity.Each)
            ++at;
        entity.Entity.InstanceId = Integer(words, at++);
        if (at >= words.size())
            Fail("entity '{}' needs a template", glyph);
        entity.Entity.Template = words[at++];
        entity.Entity.Line = int(_next);
        // The flag stays on until "lifts" ends the list, so any number of tags may follow, and a
        // word outside a tag list is an error. "tags a b lifts 2" gives the tags a and b and the
        // zone 2.
        for (bool tags = false; at < words.size(); ++at) {
            if (words[at] == "lifts") {
                entity.Entity.LiftsHighFog = Zone(words, ++at);
                tags = false;
            } else if (words[at] == "tags") {
                tags = true;
            } else if (tags) {
                entity.Entity.Tags.push_back(words[at]);
            } else {
                Fail("unknown word \"{}\"", words[at]);
            }
        }
    }

    // The next SizeY lines, far edge first, each of SizeX glyphs.
    template <class Cell>
    void ReadRows(std::string_view layer, Cell cell) {
        if (_map.SizeX == 0)
            Fail("the size comes before the {}", layer);
        for (int row = 0; row < _map.SizeY; ++row) {
            if (_next >= _lines.size())
                Fail("the {} has {} rows, not {}", layer, row, _map.SizeY);
            const std::string_view line = _lines[_next++];
            // The length is that of the raw line, so a trailing space counts as a glyph.
            if (int(line.size()) != _map.SizeX)
                Fail("a row of the {} has {} glyphs, not {}", layer, line.size(), _map.SizeX);
            // The first row in the text is the far edge: with SizeY 3, rows 0, 1 and 2 fill y 2, 1
            // and 0.
            const int y = _map.SizeY - 1 - row;
            for (int x = 0; x < _map.SizeX; ++x)
                cell(line[size_t(x)], _map.Cells[size_t(x + y * _map.SizeX)], x + y * _map.SizeX);
        }
    }

    void ReadLand() {
        _landRead = true;
        ReadRows("land", [&](char glyph, GridCell& cell, int index) {
            if (const auto land = _land.find(glyph); land != _land.end()) {
                cell.SetIsGround(land->second.Ground);
                cell.Offset = land->second.Height;
            } else if (const auto entity = _entities.find(glyph); entity != _entities.end()) {
                cell.SetIsGround(true);
                _entityCells[glyph].push_back(index);
            } else {
                Fail("glyph '{}' is not in the legend", glyph);
            }
        });
    }

    void ReadZones() {
        ReadRows("zones", [&](char glyph, GridCell& cell, int) {
            const std::optional<uint8_t> zone = FogZoneOfGlyph(glyph);
            if (!zone)
                Fail("'{}' is no fog zone", glyph);
            cell.SetFogZoneId(*zone);
        });
    }

    void PlaceEntities() {
        for (auto& [glyph, entity] : _entities) {
            std::vector<int>& cells = _entityCells[glyph];
            // Rows were read from the largest y down, so the indices are out of order. Sorting
            // puts the lowest index first, for Position, and the highest last, for the overflow
            // check, which subtracts it from the maximum so that the check cannot overflow itself.
            std::sort(cells.begin(), cells.end());
            if (cells.empty())
                throw InvalidDataError("line {}: entity '{}' stands on no cell", entity.Entity.Line, glyph);
            const auto place = [&](const std::vector<int>& footprint, int id) {
                TextMapEntity placed = entity.Entity;
                placed.InstanceId = id;
                placed.RestrictCells = footprint;
                // Reverses x + y * SizeX: with SizeX 10, index 23 is the cell (3, 2).
                placed.Position = {footprint[0] % _map.SizeX, footprint[0] / _map.SizeX};
                placed.Offset = StandingOffset(footprint);
                _map.Entities.push_back(std::move(placed));
            };
            // One on each cell takes the id plus the cell's index, so that adding one moves no other's id.
            if (entity.Each && entity.Entity.InstanceId > std::numeric_limits<int>::max() - cells.back())
                throw InvalidDataError("line {}: the id of entity '{}', {}, goes past {} on its cell {}",
                                       entity.Entity.Line, glyph, entity.Entity.InstanceId,
                                       std::numeric_limits<int>::max(), cells.back());
            // With id 1000 and cells 23 and 24, "each" gives two entities, 1023 and 1024; without
            // it one entity, 1000, covers both cells.
            if (entity.Each)
                for (const int cell : cells)
                    place({cell}, entity.Entity.InstanceId + cell);
            else
                place(cells, entity.Entity.InstanceId);
        }
    }

    // The middle of the footprint's cells, at the height of the highest, from the first cell's centre.
    Vec3 StandingOffset(const std::vector<int>& footprint) const {
        const auto corner = [&](int index) {
            return Vec3(float(index % _map.SizeX), _map.Cells[size_t(index)].Offset, float(index / _map.SizeX));
        };
        Vec3 low = corner(footprint[0]);
        Vec3 high = low;
        for (const int index : footprint) {
            low = glm::min(low, corner(index));
            high = glm::max(high, corner(index));
        }
        const Vec3 first = corner(footprint[0]) + Vec3(0.5f, 0, 0.5f);
        // The + 1 turns the highest corner into the far side of its cell. Cells (2, 1) and (3, 1)
        // reach from 2 to 4 in x, so the middle is 3, and less the first centre at 2.5 the offset
        // is 0.5. A single cell gives zero.
        return Vec3((low.x + high.x + 1) / 2, high.y, (low.z + high.z + 1) / 2) - first;
    }

    std::vector<std::string_view> _lines;
    // Index of the next unread line, and equally the number, from 1, of the line read last.
    size_t _next = 0;
    TextMap _map;
    std::map<char, LandGlyph> _land;
    // In the legend's order.
    OrderedMap<char, EntityGlyph> _entities;
    std::map<char, std::vector<int>> _entityCells;
    bool _landRead = false;
};

} // namespace

// A result of 0 is valid and means no zone; nullopt means the glyph is not allowed, which includes
// the digit 0. The ranges join without gaps: 9, then a as 10 to z as 35, then A as 36 to Z as 61.
std::optional<uint8_t> FogZoneOfGlyph(char glyph) {
    if (glyph == '.')
        return 0;
    if (glyph >= '1' && glyph <= '9')
        return uint8_t(glyph - '0');
    if (glyph >= 'a' && glyph <= 'z')
        return uint8_t(10 + glyph - 'a');
    if (glyph >= 'A' && glyph <= 'Z')
        return uint8_t(36 + glyph - 'A');
    return std::nullopt;
}

TextMap ParseTextMap(std::string_view text) {
    return Parser(text).Run();
}

// Works in steps that build on each other: first the low-fog zones that lie under high fog, then
// the zones the ground uses, then the entities with the high-fog zones they lift. The last checks
// combine all three.
std::vector<std::string> FindMapMistakes(const MapGrid& map) {
    std::vector<std::string> mistakes;
    std::set<uint8_t> covered;
    for (const auto& [high, zones] : map.HighFog())
        covered.insert(zones.FogZoneIds.begin(), zones.FogZoneIds.end());

    std::set<uint8_t> used;
    // Zones on void cells do not count, so a zone painted only over void raises no complaint.
    for (const std::optional<GridCell>& cell : map.GridCells())
        if (cell && cell->IsGround() && cell->FogZoneId() != 0)
            used.insert(cell->FogZoneId());
    for (const uint8_t zone : used)
        if (!covered.contains(zone))
            mistakes.push_back(fmt::format("low-fog zone {} lies under no high-fog zone, so it never clears", zone));

    std::set<uint8_t> lifted;
    std::set<int> ids;
    for (const TextMapEntity& entity : map.Placements()) {
        if (entity.LiftsHighFog)
            lifted.insert(*entity.LiftsHighFog);
        // An id out of range skips the duplicate check, so its entity gets one message about the
        // id, not two.
        if (entity.InstanceId < 1 || entity.InstanceId > MaxAuthoredInstanceId)
            mistakes.push_back(fmt::format("line {}: instance id {} is outside 1 to {}", entity.Line, entity.InstanceId,
                                           MaxAuthoredInstanceId));
        else if (!ids.insert(entity.InstanceId).second)
            mistakes.push_back(fmt::format("line {}: instance id {} is used twice", entity.Line, entity.InstanceId));
        if (entity.LiftsHighFog && !map.HighFog().contains(*entity.LiftsHighFog))
            mistakes.push_back(
                fmt::format("line {}: there is no high-fog zone {} to lift", entity.Line, *entity.LiftsHighFog));
    }

    // The player's way out of the city begins under the first zone.
    if (!used.empty()) {
        // The set is ordered, so this is the lowest zone number in use.
        const uint8_t first = *used.begin();
        bool anyLifted = false;
        for (const auto& [high, zones] : map.HighFog())
            if (std::ranges::find(zones.FogZoneIds, first) != zones.FogZoneIds.end())
                anyLifted |= lifted.contains(high);
        // A first zone with no high fog over it already has its message from above, so it is not
        // reported a second time here.
        if (covered.contains(first) && !anyLifted)
            mistakes.push_back(fmt::format("nothing lifts the high fog over the first zone, {}", first));
    }

    if (map.SafeAreaPositions().empty())
        mistakes.push_back("the city has no safe cell");
    for (const AxialPosition safe : map.SafeAreaPositions())
        if (const GridCell* cell = map.GetCell(safe); !cell || !cell->IsGround())
            mistakes.push_back(fmt::format("safe cell {} is no ground of the map", safe.ToString()));
    return mistakes;
}

} // namespace ember::adventure
