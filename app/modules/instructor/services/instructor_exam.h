#pragma once

// The exam protocol now lives in the shell; this include path is kept for older callers.
#include "services/instructor_exam.h"
