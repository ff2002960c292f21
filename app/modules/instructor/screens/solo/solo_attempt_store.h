#pragma once

// The exam runner keeps a knowledge check's attempt with the check itself (SoloCourseStore):
// the learner starts and stores it, with no drafts and no instructor to watch for. Installed
// when the library loads; tests that reset the runner's stores install it again.
namespace SoloAttemptStore {
void install();
}
