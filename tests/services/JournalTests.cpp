/*
 * Runs the journal client against a real HTTP server on the same thread, by stepping the engine
 * and polling the server in turn. A logged entry gets a number, waits in a queue that is mirrored
 * in a file, and leaves it once a request has carried it off or sending is disabled. An empty
 * events file therefore serves as the sign that the work is done. The counters live in a second
 * file, which lets numbering go on after a restart.
 */
#include "services/journal/QztClient.h"

#include "LoopbackServer.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace ember::services {
namespace {

using namespace testing;
using test::LoopbackServer;

struct JournalTest : test::EngineTest {
    void StartClient(QztConfig config = {}) {
        // Names under `.invalid` never resolve, so whatever reaches the server has come through
        // the mirror address.
        const std::string uri = fmt::format("http://primary.invalid:{}/journal", server.Port());
        client = std::make_shared<QztClient>(QztParameters{"kzo", "me", "Android", "0.2.0", "prod", uri, {"127.0.0.1"}},
                                             config);
        client->Start();
    }

    // The frames pass but the clock stands, so nothing times out unless the test moves it.
    void RunUntil(const std::function<bool()>& done) {
        // The limit turns an endless wait into a failure. The assertion leaves this helper alone,
        // so the calling test still runs its remaining checks.
        for (int frame = 0; !done(); ++frame) {
            ASSERT_LT(frame, 20000);
            _engine->Step(0.1f);
            server.Poll();
        }
    }

    // A missing file reads as "no file", which keeps it apart from a file that holds an empty
    // list.
    static std::vector<std::string> Stored() {
        return QztEventsReaderWriter::Read().value_or(std::vector<std::string>{"no file"});
    }

    // Declared before the client, so it is destroyed after it.
    LoopbackServer server;
    std::shared_ptr<QztClient> client;
};

TEST_F(JournalTest, SendsNumberedEntriesToTheMirrorInBatches) {
    // Three entries at two to a batch make two requests: numbers 1 and 2, then 3.
    StartClient({.BatchLimit = 2});
    client->LogEvent("first", {{"note", "a b"}, {"timestamp", "7"}});
    client->UpdateUserInfo("hat", "red");
    client->LogEvent("third", {});
    // The client adds `session_id` itself, so a caller's parameter of that name is refused.
    EXPECT_THROW(client->LogEvent("clash", {{"session_id", "1"}}), ArgumentError);
    RunUntil([] { return Stored().empty(); });

    ASSERT_EQ(server.Requests.size(), 2);
    // Before encoding, `#is#` parts the fields of an entry and `#os#` parts the entries; `=`
    // becomes `%3d` and a space becomes `+`. The caller's own `timestamp` is sent as given.
    EXPECT_THAT(
        server.Requests[0],
        AllOf(StartsWith(
                  "GET /journal?appName=kzo&user_id=me&platform=Android&version=0.2.0&environment=prod&batchParams="
                  "note%3da+b%23is%23timestamp%3d7%23is%23eventType%3dlogEvent%23is%23event%3dfirst%23is%23"
                  "qzt_s_seed%3d0%23is%23session_id%3d0%23is%23qzt_a_id%3d1%23os%23eventType%3dupdateUserInfo"),
              HasSubstr("Content-Type: text/plain")));
    EXPECT_THAT(server.Requests[1], HasSubstr("qzt_a_id%3d3"));
}

TEST_F(JournalTest, LosesNothingToABadServerOrARestart) {
    StartClient();
    client->LogEvent("kept", {});
    // Runs until the client logs a failure and checks that each error names the expected reason.
    const auto failsThenKeeps = [&](const char* reason) {
        // `seen` keeps its value from frame to frame. With a silent server the clock jumps 10
        // seconds once for each newly arrived request, which makes that request time out; without
        // the jump it would wait until the frame limit.
        RunUntil([&, seen = server.Requests.size()]() mutable {
            if (server.Answer == LoopbackServer::Silence &&
                std::exchange(seen, server.Requests.size()) != server.Requests.size())
                _clock.Advance(10);
            const std::vector<std::string> errors = _log.TakeErrors();
            EXPECT_THAT(errors, Each(AllOf(HasSubstr("Request execution fail"), HasSubstr(reason))));
            return !errors.empty();
        });
    };
    for (const auto& [answer, reason] : {std::pair{"HTTP/1.1 500 No\r\nContent-Length: 0\r\n\r\n", "500"},
                                         {"\x01garbage\r\n\r\n", "HTTP/0.9"},
                                         {LoopbackServer::Silence, "timeout"}}) {
        server.Answer = answer;
        failsThenKeeps(reason);
    }
    // Three requests for each of the three bad answers. Attempts at the unresolvable primary never
    // arrive and are not counted.
    EXPECT_EQ(server.Requests.size(), 9);
    server.SetUp(false);
    failsThenKeeps("connect");

    client->Stop();
    RestartEngine();
    server.SetUp(true);
    server.Answer = LoopbackServer::Ok;
    // The new client can know of "kept" only through the files that the first one left.
    StartClient();
    client->LogEvent("later", {});
    RunUntil([] { return Stored().empty(); });
    // Both entries travel in one request, numbered 1 and 2, so the queue and the counter have both
    // survived.
    EXPECT_THAT(server.Requests.back(), ContainsRegex("kept.*qzt_a_id%3d1.*later.*qzt_a_id%3d2"));
}

TEST_F(JournalTest, OverflowDuringARequestDropsOnlyTheOldest) {
    StartClient({.QueueLimit = 2});
    client->LogEvent("a", {});
    client->LogEvent("b", {});
    RunUntil([&] { return !server.Requests.empty(); });
    // The server has answered, but the engine has not yet stepped to see it, so "a" and "b" still
    // count as under way. The third entry pushes "a" out of the queue of two. On success just "b"
    // may be removed: taking two from the front, as many as were sent, would lose "c".
    client->LogEvent("c", {});
    RunUntil([&] { return server.Requests.size() == 2; });
    EXPECT_THAT(server.Requests[1], AllOf(HasSubstr("event%3dc"), Not(HasSubstr("event%3db"))));
}

TEST_F(JournalTest, ADamagedFileIsReplacedAndALongQueueTrimmed) {
    _dataFolder.Write("qzt_state.json", "{\"ActionId\": ");
    _dataFolder.Write("qzt_events.json", R"(["a", "b", "c"])");
    StartClient({.Enabled = false, .QueueLimit = 2});
    client->Save();
    // `{"ActionId": ` is 13 characters long.
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(StartsWith("Can't parse qzt state json (length: 13)")));
    EXPECT_THAT(Stored(), ElementsAre("b", "c"));
    // With sending disabled the queue still drains, without a single request.
    RunUntil([] { return Stored().empty(); });
    EXPECT_THAT(server.Requests, IsEmpty());
}

// With no journal to send to, an entry comes and goes between two saves: only the counters are written again.
TEST_F(JournalTest, ASaveWritesOnlyTheFileThatChanged) {
    // The long cooldown lets an entry come and go between saves. At 0.1 seconds a step, 600
    // seconds are 6000 frames, within the 20000 that `RunUntil` allows.
    StartClient({.Enabled = false, .SaveCooldownSeconds = 600});
    // The stored number is the next one to give out, so it is 2 after the first entry.
    const auto actionId = [] { return QztStateReaderWriter::Read().value_or(QztState{}).ActionId; };
    client->LogEvent("first", {});
    RunUntil([&] { return actionId() == 2; });
    EXPECT_THAT(Stored(), IsEmpty());

    // With the file gone, any needless write would show by bringing it back.
    std::filesystem::remove(_dataFolder.Path() + "/qzt_events.json");
    client->LogEvent("second", {});
    RunUntil([&] { return actionId() == 3; });
    EXPECT_THAT(Stored(), ElementsAre("no file"));
    client->Stop();
    EXPECT_THAT(Stored(), ElementsAre("no file"));
    EXPECT_THAT(server.Requests, IsEmpty());
}

TEST_F(JournalTest, ARequestMovesToTheNextMirrorAndCarriesAFormAndASignature) {
    Request request(fmt::format("http://primary.invalid:{}/", server.Port()));
    request.SetMirrors({"127.0.0.1", "127.0.0.2"})
        .SetReattempts(2)
        .SetMethod(RequestMethod::Put)
        .SetForm({{"a", "1&2"}})
        .Sign();
    // The second run shows that one request object can be executed again.
    for (int run = 0; run < 2; ++run) {
        std::string reply;
        const Task<> task = request.ExecuteAsync([&](const std::string& text) { reply = text; }, {});
        RunUntil([&] { return !task.IsPending(); });
        EXPECT_EQ(reply, "ok");
    }
    // The `&` inside the value is sent as `%26`, since a bare one would start another field.
    EXPECT_THAT(server.Requests.at(0),
                AllOf(ContainsRegex("^PUT /\\?sig=[0-9][0-9a-f]{4} "), EndsWith("\r\n\r\na=1%262")));
}

} // namespace
} // namespace ember::services
