#include "services/checker_support.h"

namespace CheckerSupport {

void addListRunners(RunnerTable &)
{
}

} // namespace CheckerSupport
