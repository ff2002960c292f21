#pragma once

#include "network_models.h"
#include "services/net_ui_messages.h"

#include <QString>

// Whether a ping between the task's two PCs (the scenario's names, else the first two PCs)
// goes through; not judged with fewer than two PCs. The summary reads "Ping PC1 → PC2 OK".
struct NetworkBuilderPing {
    bool judged = false;
    bool ok = false;
    QString summary;
};
NetworkBuilderPing networkBuilderPing(const NetworkSaveDocument &doc, const NetUiMessages &msg);

// The builder's answer inside an exam: the network document and whether a ping between the
// task's two PCs goes through, decided statically (the network need not run).
QString networkBuilderExamAnswer(const NetworkSaveDocument &doc, const NetUiMessages &msg);
