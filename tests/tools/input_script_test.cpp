// The headless runner's input scripts and random player.
#include "tools/headless_runner/input_script.h"

#include <gtest/gtest.h>

namespace {

TEST(InputScript, ParsesEveryKindOfEvent)
{
    const ScriptParseResult r = ParseInputScript(
        "# a comment\n"
        "\n"
        "0 space down\n"
        "15 right down   # trailing comment\r\n"
        "30 77 up\n"
        "45 button 2 down\n"
        "60 axis y -800\n"
        "75 controller Pad One\n"
        "4294967295 close\n");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.events.size(), 7u);
    EXPECT_EQ(r.events[0].kind, InputEventKind::Key);
    EXPECT_EQ(r.events[0].code, 57);
    EXPECT_TRUE(r.events[0].down);
    EXPECT_EQ(r.events[1].code, 205);
    EXPECT_EQ(r.events[1].atMs, 15u);
    EXPECT_EQ(r.events[2].code, 77);
    EXPECT_FALSE(r.events[2].down);
    EXPECT_EQ(r.events[3].kind, InputEventKind::Button);
    EXPECT_EQ(r.events[3].code, 2);
    EXPECT_EQ(r.events[4].kind, InputEventKind::Axis);
    EXPECT_EQ(r.events[4].code, 1);
    EXPECT_EQ(r.events[4].value, -800);
    EXPECT_EQ(r.events[5].kind, InputEventKind::Controllers);
    EXPECT_EQ(r.events[5].name, "Pad One");
    EXPECT_EQ(r.events[6].kind, InputEventKind::CloseWindow);
    EXPECT_EQ(r.events[6].atMs, 4294967295u);
}

TEST(InputScript, RefusesBadLinesNamingTheLine)
{
    const char* bad[] = {
        "x space down",          "-5 space down",        "4294967296 close",   "10 space sideways",
        "10 jump down",          "10 256 down",          "10 axis z 5",        "10 axis x 1001",
        "10 button 40 down",     "10 button down",       "10 close now",       "10 space down extra",
        "10 controller",         "10",
    };
    for (const char* line : bad) {
        const ScriptParseResult r = ParseInputScript(std::string("0 space up\n") + line + "\n");
        EXPECT_FALSE(r.ok) << line;
        EXPECT_TRUE(r.events.empty()) << line;
        EXPECT_EQ(r.error.rfind("line 2: ", 0), 0u) << line << " -> " << r.error;
    }
}

TEST(InputScript, MissingFileIsAnError)
{
    const ScriptParseResult r = LoadInputScript("/nonexistent/kestrovan/script.txt");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
}

TEST(RandomPlayer, SameSeedSameInputAndStretchesMoveForward)
{
    RandomPlayer a(42);
    RandomPlayer b(42);
    RandomPlayer c(43);
    std::uint32_t ta = 0;
    std::uint32_t tb = 0;
    std::uint32_t tc = 0;
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        std::vector<InputEvent> ea;
        std::vector<InputEvent> eb;
        std::vector<InputEvent> ec;
        const std::uint32_t na = a.NextStretch(ta, false, ea);
        const std::uint32_t nb = b.NextStretch(tb, false, eb);
        tc = c.NextStretch(tc, false, ec);
        EXPECT_GT(na, ta);
        ASSERT_EQ(ea.size(), eb.size());
        for (std::size_t k = 0; k < ea.size(); ++k) {
            EXPECT_EQ(ea[k].atMs, eb[k].atMs);
            EXPECT_EQ(ea[k].code, eb[k].code);
            EXPECT_EQ(ea[k].down, eb[k].down);
            EXPECT_GE(ea[k].atMs, ta);
            EXPECT_LE(ea[k].atMs, na);
        }
        differs = differs || na != tc;
        ta = na;
        tb = nb;
    }
    EXPECT_TRUE(differs);
}

TEST(RandomPlayer, InAMenuOnlyFires)
{
    RandomPlayer player(5);
    std::uint32_t t = 0;
    for (int i = 0; i < 100; ++i) {
        std::vector<InputEvent> events;
        t = player.NextStretch(t, true, events);
        for (const InputEvent& e : events) {
            ASSERT_EQ(e.kind, InputEventKind::Key);
            EXPECT_TRUE(!e.down || e.code == 57) << e.code;   // only Space goes down
        }
    }
}

}  // namespace
