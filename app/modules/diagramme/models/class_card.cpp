/*
 * Derives the header and member rows of a class box from a class, with interface, abstract and
 * plain classes told apart once and the same row builder serving attributes and methods.
 */
#include "modules/diagramme/models/class_card.h"

namespace {

QList<ClassCardRow> rows(const QList<ClassMember> &members, bool italicAbstract)
{
    QList<ClassCardRow> out;
    for (const ClassMember &m : members)
        out.append({classVisibilitySymbol(m.visibility), m.signatureLabel(), m.typeDisplay(),
                    italicAbstract && m.isAbstract});
    return out;
}

} // namespace

ClassCardContent classCardContent(const UmlClass &cls)
{
    ClassCardContent out;
    // The interface flag wins: a class flagged both interface and abstract gets «interface» and an
    // upright name, never «abstract».
    const bool abstractClass = cls.isAbstract && !cls.isInterface;
    if (cls.isInterface) {
        out.stereotype = QStringLiteral("«interface»");
        out.icon = ClassCardContent::Icon::interface;
    } else if (abstractClass) {
        out.stereotype = QStringLiteral("«abstract»");
        out.icon = ClassCardContent::Icon::abstractClass;
    }
    out.nameItalic = abstractClass;
    // An interface's methods are abstract by nature, so italics would only add noise there.
    out.attributes = rows(cls.attributes(), false);
    out.methods = rows(cls.methods(), !cls.isInterface);
    out.divider = !out.attributes.isEmpty() && !out.methods.isEmpty();
    return out;
}
