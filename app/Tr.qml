pragma Singleton
import QtQuick
import Veltaro

// Text choice for QML: every binding through these functions follows a language change.
QtObject {
    readonly property string language: AppL10n.language

    function t(de, en, es) { return AppL10n.choose(language, de, en, es) }
    function exam(value) { return AppL10n.examLabel(language, value) }
    function category(value) { return AppL10n.categoryLabel(language, value) }
    function subcategory(value) { return AppL10n.subcategoryLabel(language, value) }
}
