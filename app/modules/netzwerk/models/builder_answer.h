#pragma once

#include "network_models.h"
#include "services/net_ui_messages.h"

#include <QString>

// The builder's answer inside an exam: the network document and whether a ping between the
// task's two PCs goes through, decided statically (the network need not run).
QString networkBuilderExamAnswer(const NetworkSaveDocument &doc, const NetUiMessages &msg);
