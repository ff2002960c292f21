// Added to the precompiled header of test code: nearly every test file includes these.
#pragma once
#ifdef __cplusplus
#include <QtTest/QTest>
#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>
#endif
