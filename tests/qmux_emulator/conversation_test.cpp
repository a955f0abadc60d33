// The table test of conversations with the emulator (conversation.hpp); the tables are in each
// service's file.
#include "conversation.hpp"

namespace conversation {
namespace {

TEST_P(Conversation, EachAnswerHoldsWhatTheModemHolds) {
    const Case &c = GetParam();
    Line line;
    ASSERT_TRUE(line.start());
    const std::uint8_t client = line.allocate(c.service);
    ASSERT_NE(client, 0);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step &s = c.steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1) + ", message " + std::to_string(s.id));
        const qmuxhost::Got g = line.ask(c.service, client, qmuxhost::message(s.id, s.request));
        ASSERT_GE(g.message.size(), 4u);
        EXPECT_EQ(g.id(), s.id);
        EXPECT_EQ(g.error(), s.error);
        for (const Tlv &t : s.answer) {
            Bytes v;
            EXPECT_TRUE(g.tlv(t.type, &v)) << "no TLV " << int(t.type);
            EXPECT_EQ(v, t.value) << "TLV " << int(t.type);
        }
    }
}

} // namespace
} // namespace conversation
