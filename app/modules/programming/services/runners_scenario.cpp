#include "services/checker_support.h"

namespace CheckerSupport {

void addScenarioRunners(RunnerTable &)
{
}

} // namespace CheckerSupport
