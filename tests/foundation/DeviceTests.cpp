/*
 * Checks the helpers that touch the machine: files, environment, clock, random generator, request
 * signatures and device data. Tests on the Device fixture work in its data folder, with its clock
 * and log, while the language and path tests need no engine. Files are written by one helper and
 * read back raw or through another, so that the stored bytes and the decoded text are both
 * checked. Tests that change environment variables belong to the whole process and put the old
 * values back through a scope guard.
 */
#include "base/Files.h"
#include "base/ScopeExit.h"
#include "foundation/CryptoUtils.h"
#include "foundation/DeviceInfo.h"
#include "foundation/FileStorageUtils.h"
#include "foundation/GameServerUtils.h"
#include "foundation/Language.h"
#include "foundation/ListExtensions.h"
#include "foundation/TimeHelper.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <optional>

namespace ember {
namespace {

using namespace FileStorageUtils;
using namespace std::string_view_literals;
using testing::ElementsAre;
using testing::StartsWith;

class Device : public test::EngineTest {
protected:
    // Gives the full path for helpers that take one; the persistent-file helpers take paths
    // relative to the same folder.
    std::string PathOf(const char* name) const { return _dataFolder.Path() + "/" + name; }
};

TEST_F(Device, TextFilesComeBackAsUtf8) {
    // SaveTextFile puts the UTF-8 byte order mark in front, while SaveFileToPersistent writes the
    // bare text and creates the folders a and b on its way. Reading back drops the mark.
    SaveTextFile(PathOf("marked"), "снег");
    SaveFileToPersistent("a/b", "plain", "снег");
    EXPECT_EQ(ReadFile(PathOf("marked")), "\xEF\xBB\xBFснег");
    EXPECT_EQ(ReadFile(PathOf("a/b/plain")), "снег");
    EXPECT_EQ(LoadFileFromPersistent("", "marked"), "снег");
    EXPECT_EQ(LoadTextFile(PathOf("absent")), std::nullopt);

    // The same two characters in UTF-16 little-endian, UTF-16 big-endian and UTF-32 little-endian.
    // The last one's mark, FF FE 00 00, begins with the mark of the first, so the longer mark has
    // to be tried first. The sv suffix keeps the zero bytes, at which a plain C string would end.
    for (const auto bytes : {"\xFF\xFE\x4F\x04\x3D\xD8\x82\xDE"sv, "\xFE\xFF\x04\x4F\xD8\x3D\xDE\x82"sv,
                             "\xFF\xFE\0\0\x4F\x04\0\0\x82\xF6\x01\0"sv}) {
        _dataFolder.Write("wide", bytes);
        EXPECT_EQ(LoadTextFile(PathOf("wide")), "я\U0001F682");
    }
    // D800 opens a surrogate pair, but an ordinary letter follows. Only the broken half is
    // replaced, and the letter after it must survive.
    _dataFolder.Write("wide", "\xFF\xFE\x00\xD8\x4F\x04"sv);
    EXPECT_EQ(LoadTextFile(PathOf("wide")), "\uFFFDя") << "a lone surrogate";
    EXPECT_EQ(LoadFileFromPersistent("", "wide"), "\xFF\xFE\x00\xD8\x4F\x04"sv) << "the data folder's files are UTF-8";
    EXPECT_EQ(LoadFileFromPersistent("", "absent"), std::nullopt);
}

TEST_F(Device, AnUnreadableFileIsNotMistakenForAMissingOne) {
    PrepareFolder("folder");
    // The path exists but cannot be read as a file, so this throws, where an absent file gives
    // nullopt.
    EXPECT_THROW(LoadTextFile(PathOf("folder")), FileError);
    // Unlike SaveFileToPersistent, SaveTextFile does not create the missing parent folder.
    EXPECT_THROW(SaveTextFile(PathOf("absent/file"), ""), FileError);
}

TEST_F(Device, CopyingNeverLosesAFile) {
    _dataFolder.Write("a", "first");
    _dataFolder.Write("b", "second");
    // The two paths differ as strings but name the same file, so comparing the strings would not
    // be enough to notice it.
    EXPECT_FALSE(CopyFile(PathOf("a"), PathOf("./a"), true));
    EXPECT_EQ(ReadFile(PathOf("a")), "first") << "a file copied onto itself is not deleted first";
    // The overwrite flag is set, yet b must keep its content: the source has to be found before
    // the target is touched.
    EXPECT_FALSE(CopyFile(PathOf("absent"), PathOf("b"), true));
    EXPECT_FALSE(CopyFile(PathOf("a"), PathOf("b"), false));
    EXPECT_EQ(ReadFile(PathOf("b")), "second");
    EXPECT_TRUE(CopyFile(PathOf("a"), PathOf("b"), true));
    EXPECT_EQ(ReadFile(PathOf("b")), "first");
}

TEST_F(Device, CountsAndDeletesPersistentFiles) {
    for (const char* name : {"logs/1", "logs/2", "logs/3", "logs/old/4", "top"})
        _dataFolder.Write(name, "x");
    // With the last argument true the file is deleted and nothing is loaded. That leaves logs/2
    // and logs/3 to count, since the file in the subfolder old is not included.
    EXPECT_EQ(LoadFileFromPersistent("logs", "1", true), std::nullopt);
    EXPECT_EQ(GetPersistanceFileCount("logs"), 2);
    DeleteFileInCache("logs/2");
    // The second deletion finds nothing and only warns; it does not throw. A folder's path gets
    // the same warning and the folder stays.
    DeleteFileInCache("logs/2");
    DeleteFileInCache("logs/old");
    EXPECT_THAT(_log.Warnings(), ElementsAre("No file: " + PathOf("logs/2"), "No file: " + PathOf("logs/old")));
    EXPECT_EQ(GetPersistanceFileCount("logs/old"), 1) << "a folder is no file to delete";
    DeletePersistentDirectory("logs/old");
    // A folder that no longer exists counts as holding 0 files.
    EXPECT_EQ(GetPersistanceFileCount("logs/old"), 0);
    DeleteAllPersistent();
    EXPECT_EQ(GetPersistanceFileCount("") + GetPersistanceFileCount("logs"), 0);
}

// Every file at the top goes before any folder there.
TEST_F(Device, DeletingAllTakesTheFilesFirstAndThenTheFolders) {
    // Four files and four folders lie at the top, mixed in name and in order of creation, so
    // neither order could give the expected result by chance.
    for (const char* name : {"k/1", "c", "m/n/2", "q", "b/3", "x", "f/4", "h"})
        _dataFolder.Write(name, "x");
    // Without IN_NONBLOCK the read loop below would wait forever once all events are taken; with
    // it, read returns -1 and the loop ends.
    const int watcher = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watcher, 0);
    const ScopeExit close([&] { ::close(watcher); });
    // The watch covers the entries of this folder alone. Deletions inside k or m/n are not
    // reported, so exactly eight events are expected.
    ASSERT_GE(inotify_add_watch(watcher, _dataFolder.Path().c_str(), IN_DELETE), 0);

    DeleteAllPersistent();
    std::string order;
    // The buffer is read as inotify_event records, so it needs their alignment.
    alignas(inotify_event) char buffer[4096];
    for (ssize_t size; (size = read(watcher, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            order += event->mask & IN_ISDIR ? 'D' : 'F';
            // Records vary in size: each header is followed by len bytes for the name, and the
            // next record starts after those.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    EXPECT_EQ(order, "FFFFDDDD");
    EXPECT_EQ(GetPersistanceFileCount(""), 0);
}

// The first variable that is set decides, as for any program's messages; a language without texts gives English.
// The desktop's language names the device for the analytics; a new player starts in English whatever it is.
TEST(SystemLanguage, IsReadFromTheDesktopsMessagesButANewPlayerStartsInEnglish) {
    constexpr const char* Variables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The values are copied because setenv and unsetenv may invalidate the pointers that getenv
    // returned. A nullopt remembers that a variable was unset, which is different from being
    // empty.
    std::vector<std::optional<std::string>> kept;
    for (const char* variable : Variables) {
        const char* value = std::getenv(variable);
        kept.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    const ScopeExit restore([&] {
        for (size_t i = 0; i < std::size(Variables); ++i)
            kept[i] ? setenv(Variables[i], kept[i]->c_str(), 1) : unsetenv(Variables[i]);
    });

    struct Case {
        std::array<const char*, 3> values; // LC_ALL, LC_MESSAGES, LANG; null is unset
        std::string_view code;
    };
    // An empty variable is passed over like an unset one, as the second case shows. The code ends
    // at the first underscore or dot, so de_DE@euro gives de and C.UTF-8 gives C.
    const Case cases[] = {
        {{nullptr, nullptr, "ru_RU.UTF-8"}, "ru"},
        {{"", "", "ru_RU.UTF-8"}, "ru"},
        {{nullptr, "ru_UA", "en_GB.UTF-8"}, "ru"},
        {{"ru", nullptr, nullptr}, "ru"},
        {{"en_US.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8"}, "en"},
        {{"de_DE@euro", nullptr, "ru_RU.UTF-8"}, "de"},
        {{nullptr, nullptr, "C.UTF-8"}, "C"},
        {{nullptr, nullptr, nullptr}, ""},
    };
    for (const Case& each : cases) {
        // Every variable is set or removed for each case, so nothing leaks in from the case before
        // or from the desktop running the test.
        for (size_t i = 0; i < std::size(Variables); ++i)
            each.values[i] ? setenv(Variables[i], each.values[i], 1) : unsetenv(Variables[i]);
        EXPECT_EQ(LanguageUtils::GetSystemLanguageCode(), each.code) << each.values[2];
        EXPECT_EQ(LanguageUtils::GetSystemLanguage(), Language::EN) << each.values[2];
    }
}

TEST(Paths, AreCutBackToAParent) {
    // An absolute path can be cut down to nothing, but a relative one stops at its first part,
    // however many steps remain. A closing slash is not a step of its own, so a/b/ goes to a. Of a
    // double slash only the last is cut, which leaves a/.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"/root/dir/file", 0, "/root/dir/file"},
        {"/root/dir/file", 2, "/root"},
        {"/root/dir/file", 9, ""},
        {"a/b/", 1, "a"},
        {"a/b", 5, "a"},
        {"dir/", 1, "dir/"},
        {"a//b", 1, "a/"},
    };
    for (const auto& [path, steps, parent] : cases)
        EXPECT_EQ(PathUtility::GetParentPath(path, steps), parent) << path;
}

TEST_F(Device, TheDayTurnsAtLocalMidnight) {
    using namespace TimeHelper;
    const std::optional<std::string> zone = getenv("TZ") ? std::optional(getenv("TZ")) : std::nullopt;
    const ScopeExit restore([&] { zone ? setenv("TZ", zone->c_str(), 1) : unsetenv("TZ"), tzset(); });
    // In a POSIX TZ string the sign counts westward, so EAST-3 is three hours ahead of UTC. The
    // tzset call makes the C library take up the change.
    setenv("TZ", "EAST-3", 1);
    tzset();

    const int64_t noon = NowTotalSeconds(), day = NowTotalDays();
    // The clock starts at noon UTC, which is 15:00 local time, so nine hours are left until local
    // midnight. Half a second short of it, the whole seconds left are already 0.
    _clock.Advance(9 * HOUR_IN_S - 0.5);
    EXPECT_EQ(SecondsLeftToNextDay(), 0);
    // Now it is half a second past local midnight but only 21:00 UTC, so the local day has turned
    // while NowTotalDays has not.
    _clock.Advance(1);
    EXPECT_EQ(SecondsSinceCurrentDay(), 0);
    EXPECT_EQ(NowTotalDays(), day);
    // The offset is UTC minus local time, hence negative east of Greenwich.
    EXPECT_EQ(TimeZoneOffsetMinutes(), -180);
    EXPECT_EQ(GetTimestamp({NowLocalTotalSeconds() * 1000, DateTime::Kind::Local}), NowTotalSeconds());
    // Three local midnights have passed since that moment, yet the index is 2: local midnights do
    // not count here.
    EXPECT_EQ(GetPlayerLifetimeDayIndex(noon - 2 * DAY_IN_S), 2);

    // 90061 is 25 * 3600 + 60 + 1. Hours run on past 24 instead of turning into days, and a
    // negative duration is shown as zero.
    EXPECT_EQ(SecondsToDurationTime(90061), "25:01:01");
    EXPECT_EQ(SecondsToDurationTime(-5), "00:00:00");
    EXPECT_EQ(SecondsToDurationTimeShort(3599), "59:59");
    EXPECT_EQ(SecondsToDurationTimeShort(3600), "01:00:00");
    // 3725 is 62 * 60 + 5; this format has no hours, so the minutes run past 59.
    EXPECT_EQ(SecondsToDurationTimerMinSec(3725), "62:05");
}

TEST_F(Device, ListsDrawFromTheEnginesGeneratorUnlessSeeded) {
    using namespace ListExtensions;
    std::vector list{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // A seed given by the caller makes the pick repeatable and leaves the engine's generator
    // untouched, as its cycle of 0 shows.
    EXPECT_EQ(GetRandomItem(list, 5), GetRandomItem(list, 5));
    EXPECT_EQ(Random::Generator().GetCycle(), 0u);

    // Only items that pass the predicate change places, so 1 and 2 stay in front. The cycle still
    // rises by 12, the length of the list, not by the ten items that may move.
    ShuffleSelf(list, [](int n) { return n > 2; });
    EXPECT_EQ(Random::Generator().GetCycle(), 12u);
    EXPECT_TRUE(list[0] == 1 && list[1] == 2 && !std::ranges::is_sorted(list));
    const int taken = GetAndRemoveRandomItem(list);
    EXPECT_FALSE(Contains(list, taken));

    RestartEngine();
    EXPECT_EQ(Random::Generator().GetCycle(), 0u);
}

TEST_F(Device, AServerCanVerifyTheSignatures) {
    using namespace GameServerUtils;
    HashRandom zeros(0);
    RequestData request{{"command", "build"}, {"method", "GET"}, {"user_id", "u"}, {"device_id", "d"}};
    ApplySignature(request, zeros);
    // The hashed text is user id, device id, method and command, in that order and not in the
    // order of the request's fields. A server has to join them the same way.
    EXPECT_EQ(request[SignatureKey], CryptoUtils::GetHash("udGETbuild").substr(0, 3) + "0");
    // The request already carries a signature, and a second one is refused.
    EXPECT_THROW(ApplySignature(request), ArgumentError);

    AddSignature(request, "key", false, zeros);
    // The time enters the hash as a count of WindowSeconds, so both sides must be in the same
    // window to arrive at the same signature.
    const std::string window = std::to_string(TimeHelper::NowTotalSeconds() / WindowSeconds);
    EXPECT_EQ(request[ShortSignatureKey], CryptoUtils::GetHash("key0" + window + "GETbuild").substr(4, 4));

    // This form also hashes auth_key, which the request does not have until the next line.
    EXPECT_ANY_THROW(AddSignature(request, "", true));
    request["auth_key"] = "a";
    AddSignature(request, "", true, zeros);
    EXPECT_EQ(request[SimplifiedSignatureKey], "0" + CryptoUtils::GetHash("0udaGETbuild"));
    EXPECT_EQ(GenerateRequestData(true, true).size(), 2u);
}

TEST_F(Device, DescribesTheMachine) {
    using namespace AndroidDeviceInfoHelper;
    // There is no Android system to ask here, so the failure is logged and comes back as nullopt
    // instead of an exception.
    EXPECT_EQ(TryGetApiVersion(), std::nullopt);
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(StartsWith("AndroidDeviceInfoHelper API version error: ")));
    const RamInfo ram = TryGetRamInfo().value();
    EXPECT_TRUE(0 < ram.AvailableMb && ram.AvailableMb <= ram.TotalMb);
    EXPECT_EQ(TryGetDisplayInfo().value().DpiScale, 0.6f);
    EXPECT_NE(TryGetHardwareInfo().value().Soc, "");
    // The name is taken from the Hardware line, trimmed after the colon and put in upper case.
    EXPECT_EQ(GetSocFromCpuInfo("processor\t: 0\nHardware\t: Example Chip x1\n"), "EXAMPLE CHIP X1");
    EXPECT_EQ(RuntimePlatformExtensions::ToNormalizedString(RuntimePlatformExtensions::Current), "Linux");
}

} // namespace
} // namespace ember
