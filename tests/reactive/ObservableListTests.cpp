/*
 * Drives ObservableList through UpdateList and checks which notifications come, in what order and
 * with what contents. The fixture's subscribers append each one to a shared string, and Update
 * returns that string and empties it, so the next result starts afresh. Within a test, the
 * contents that one Update leaves decide what the next one tells.
 */
#include "reactive/ObservableList.h"

#include "base/Format.h"

#include <gtest/gtest.h>

namespace ember {
namespace {

// Notes each notification with what the list holds at that moment.
class List : public testing::Test, public Object {
public:
    List() {
        list.SubscribeToAdd("+", Bind<&List::OnElement>(this));
        list.SubscribeToRemove("-", Bind<&List::OnElement>(this));
        list.SubscribeToClear("clear", Bind<&List::Note>(this));
        list.SubscribeToChange("change", Bind<&List::Note>(this));
        list.SubscribeToChange(Bind<&List::OnReplace>(this));
    }

    void Note(std::string what) { heard += Format("{0}[{1}] ", what, std::string(list.begin(), list.end())); }
    void OnElement(std::string sign, char element) { Note(sign + element); }
    void OnReplace(char oldValue, char newValue) { Note({oldValue, '>', newValue}); }

    std::string Update(std::string_view contents) {
        list.UpdateList(contents);
        return std::exchange(heard, {});
    }

    ObservableList<char> list;
    std::string heard;
};

TEST_F(List, TellsOfEachChangeBeforeMakingIt) {
    EXPECT_EQ(Update(""), "");
    EXPECT_EQ(Update("abc"), "+a[] +b[a] +c[ab] change[abc] ");
    EXPECT_EQ(Update("abc"), "");
    // Going from abc to ax replaces b in place and removes c. Each is told while the list still
    // holds the old element, and the plain change comes last, when the list is already ax.
    EXPECT_EQ(Update("ax"), "b>x[abc] -c[axc] change[ax] ");
    EXPECT_EQ(Update(""), "-a[ax] -x[ax] clear[] change[] ");
}

TEST_F(List, UnsubscribesOneKindAtATime) {
    Update("a");
    list.UnsubscribeFromChange(Bind<&List::Note>(this));
    list.UnsubscribeFromAdd(Bind<&List::OnElement>(this));
    // OnReplace is still subscribed to changes, so a>b is heard, while the addition of c is not.
    EXPECT_EQ(Update("bc"), "a>b[a] ");
    EXPECT_EQ(Update(""), "-b[bc] -c[bc] clear[] ");

    list.SubscribeToChangeAndInvoke("now", Bind<&List::Note>(this));
    list.Dispose();
    EXPECT_EQ(Update("z"), "now[] ");
}

TEST_F(List, ConvertsEachElementOnce) {
    Update("ab");
    int calls = 0;
    list.UpdateList(std::vector{0, 1, 2}, [&](int offset) { return ++calls, static_cast<char>('a' + offset); });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(heard, "+c[ab] change[abc] ");
}

TEST_F(List, ChangesUnderAWalkThrow) {
    Update("abc");
    EXPECT_THROW(for (char element : list) list.UpdateList({element}), InvalidOperationError);
    // A replacement is told before it is written, so emptying the list here leaves no index 0 to
    // write to.
    list.SubscribeToChange([&](char, char) { list.UpdateList({}); });
    EXPECT_THROW(Update("x"), OutOfRangeError);
}

TEST_F(List, AnswersQueries) {
    EXPECT_EQ(list.FirstOrDefault(), 0);
    // False with no elements, where std::all_of over an empty range is true.
    EXPECT_FALSE(list.All({}));
    Update("abc");
    const auto afterA = [](char element) { return element > 'a'; };
    EXPECT_TRUE(list.Any(afterA));
    EXPECT_FALSE(list.All(afterA));
    EXPECT_EQ(list.FirstOrDefault(afterA), 'b');
    EXPECT_THROW(list[3], OutOfRangeError);
}

TEST(ObservableList, ASubscriberMayDestroyIt) {
    auto list = std::make_unique<ObservableList<int>>();
    int additions = 0;
    // Destroys the list while 1 is being added; UpdateList must then stop, so 2 is never told.
    list->SubscribeToAdd([&](int) { ++additions, list.reset(); });
    list->UpdateList({1, 2});
    EXPECT_EQ(additions, 1);
}

} // namespace
} // namespace ember
