// The table test of conversations with the emulator (conversation.hpp); the tables are in each
// service's file.
#include "conversation.hpp"

namespace conversation {
namespace {

TEST_P(Conversation, EachAnswerHoldsWhatTheModemHolds) {
    const Case &c = GetParam();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < c.steps.size(); ++i)
        names.push_back("step " + std::to_string(i + 1) + ", message " + std::to_string(c.steps[i].id));
    std::vector<qmuxsteps::Step> steps;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step &s = c.steps[i];
        steps.push_back(qmuxsteps::Step{names[i].c_str(), s.id, s.request, s.error, s.answer});
    }
    qmuxsteps::runSteps(c.service, steps);
}

} // namespace
} // namespace conversation
