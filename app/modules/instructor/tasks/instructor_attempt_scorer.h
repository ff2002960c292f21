#pragma once

// Installs the exam scorer as the process's attempt scorer: the attempt function of the
// embedded store and of the classroom server scores handed-in attempts with it, so that a
// client cannot claim its own points. Called once at start by the app and by the server.
void installInstructorAttemptScorer();
