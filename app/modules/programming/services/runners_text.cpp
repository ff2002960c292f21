#include "services/checker_support.h"

namespace CheckerSupport {

void addTextRunners(RunnerTable &)
{
}

} // namespace CheckerSupport
