#include "services/checker_support.h"

namespace CheckerSupport {

void addBoolRunners(RunnerTable &)
{
}

} // namespace CheckerSupport
