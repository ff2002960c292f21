#pragma once

#include "modules/diagramme/models/class_models.h"

// What the box of a class on the board shows: the header texts and the two member tables.
// The board lays it out; the rules about what appears, and in which style, live here.

struct ClassCardRow {
    QString symbol;     // visibility symbol
    QString signature;  // ClassMember::signatureLabel
    QString type;       // ClassMember::typeDisplay: ": T", or empty for a blank type
    bool italic = false;
};

struct ClassCardContent {
    enum class Icon { plainClass, abstractClass, interface };

    QString stereotype;  // "«interface»", "«abstract»" or empty
    Icon icon = Icon::plainClass;
    bool nameItalic = false;
    QList<ClassCardRow> attributes;
    QList<ClassCardRow> methods;
    // The line between the two tables, only when both have rows.
    bool divider = false;
};

ClassCardContent classCardContent(const UmlClass &cls);
