/*
 * Turns a citizen's stored name number into a given name or its localisation key, both read from
 * one of two fixed lists chosen by gender.
 */
#include "city/simulation/CitizenNames.h"

#include <algorithm>
#include <array>

namespace ember::city {
namespace {

// Saves hold positions in these lists.
constexpr std::array<std::string_view, CitizenNames::Count> MaleNames{
    "arthur", "albert",  "adam",  "alfred", "ben",    "bernard", "charles", "colin",  "daniel", "david",
    "dennis", "edgar",   "edwin", "eric",   "ernest", "felix",   "frank",   "fred",   "george", "gilbert",
    "gordon", "harold",  "harry", "henry",  "howard", "hugh",    "isaac",   "jack",   "james",  "john",
    "joseph", "leonard", "lewis", "luke",   "mark",   "martin",  "nathan",  "norman", "oliver", "oscar",
    "owen",   "patrick", "peter", "ralph",  "robert", "samuel",  "simon",   "thomas", "victor", "walter",
};
// One entry too few would still compile and leave the last name empty, while one too many would
// not compile.
constexpr std::array<std::string_view, CitizenNames::Count> FemaleNames{
    "ada",   "agnes", "alice", "amelia",  "anna",   "audrey",  "beatrice", "betty",    "clara",  "cora",
    "daisy", "diana", "doris", "dorothy", "edith",  "eleanor", "eliza",    "emily",    "emma",   "esther",
    "eva",   "flora", "grace", "hannah",  "hazel",  "helen",   "hilda",    "irene",    "iris",   "jane",
    "julia", "kate",  "laura", "lily",    "lucy",   "lydia",   "mabel",    "margaret", "martha", "mary",
    "molly", "nancy", "nora",  "olivia",  "rachel", "rose",    "ruth",     "sarah",    "sophie", "violet",
};

} // namespace

std::string_view CitizenNames::Get(bool male, int name) {
    // The clamp comes before the remainder, as a negative remainder would become a huge index in
    // the cast. Number 53 gives entry 3: alfred or amelia.
    return (male ? MaleNames : FemaleNames)[static_cast<size_t>(std::max(name, 0) % Count)];
}

std::string CitizenNames::TextKey(bool male, int name) {
    // Number 3 of the men gives citizen.name.alfred, so respelling an entry changes its key too.
    return std::string("citizen.name.").append(Get(male, name));
}

} // namespace ember::city
