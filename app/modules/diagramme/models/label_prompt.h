#pragma once

#include <QString>
#include <QStringList>

// The labels offered as chips: trimmed, blanks dropped, one entry per label (compared in
// lower case with all white space removed; the first form wins), sorted by the code units of
// their lower-case forms.
QStringList uniqueDiagramLabels(const QStringList &texts);

// What the label prompt gives back when it closes: the trimmed text when it was accepted
// and is not blank, otherwise nothing (an empty string).
QString diagramLabelPromptResult(bool accepted, const QString &text);
