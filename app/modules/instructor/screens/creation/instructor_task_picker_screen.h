#pragma once

#include "modules/instructor/models/instructor_models.h"
#include "modules/instructor/screens/creation/instructor_creation_logic.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The view model of the task picker: the custom-question card, the generated exercises by
// topic, the quiz tree and the catalogue cards as one flat list of rows, the four exam-part
// switches, the search and the selection with its points.
class InstructorTaskPickerModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariantList initialSelection MEMBER m_initialSelection NOTIFY argumentsChanged)
    Q_PROPERTY(bool singleTask MEMBER m_singleTask NOTIFY argumentsChanged)
    // 0 for no limit.
    Q_PROPERTY(int maxTasks MEMBER m_maxTasks NOTIFY argumentsChanged)

    Q_PROPERTY(bool teil1 READ teil1 WRITE setTeil1 NOTIFY changed)
    Q_PROPERTY(bool teil2Fisi READ teil2Fisi WRITE setTeil2Fisi NOTIFY changed)
    Q_PROPERTY(bool teil2Ae READ teil2Ae WRITE setTeil2Ae NOTIFY changed)
    Q_PROPERTY(bool teil2Fidp READ teil2Fidp WRITE setTeil2Fidp NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY changed)
    Q_PROPERTY(QString takeOverLabel READ takeOverLabel NOTIFY changed)
    // Rows of the list: {type: custom | genHeading | card | chips | section | heading | tile, ...}
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(QString selectionHeader READ selectionHeader NOTIFY changed)
    // [{index, label, points}]
    Q_PROPERTY(QVariantList selection READ selection NOTIFY changed)

public:
    explicit InstructorTaskPickerModel(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    bool teil1() const { return m_filter.teil1; }
    bool teil2Fisi() const { return m_filter.teil2Fisi; }
    bool teil2Ae() const { return m_filter.teil2Ae; }
    bool teil2Fidp() const { return m_filter.teil2Fidp; }
    void setTeil1(bool on);
    // Turning a part-2 switch on turns "Teil 1" on as well.
    void setTeil2Fisi(bool on);
    void setTeil2Ae(bool on);
    void setTeil2Fidp(bool on);
    QString query() const { return m_filter.query; }
    void setQuery(const QString &query);

    QString pageTitle() const;
    QString takeOverLabel() const;
    QVariantList rows() const { return m_rows; }
    int selectedCount() const { return int(m_selected.size()); }
    QString selectionHeader() const;
    QVariantList selection() const;
    const QList<InstructorTaskRef> &selected() const { return m_selected; }

    // A card header (quiz, catalogue or generator group) or a nested section.
    Q_INVOKABLE void toggleCard(const QString &key);
    Q_INVOKABLE void toggleSection(const QString &key);
    // The task behind a tile row.
    Q_INVOKABLE void toggleTile(int taskIndex);
    // A chip of a generator group: a new task of that kind with a fresh seed.
    Q_INVOKABLE void addGenerated(const QString &kindName);
    Q_INVOKABLE void removeSelected(int index);
    // The task the custom-question page returned.
    Q_INVOKABLE void takeCustom(const QVariant &task);
    Q_INVOKABLE void takeOver();

    void toggle(const InstructorTaskRef &task);
    bool isOn(const InstructorTaskRef &task) const;
    // Shows the limit snack bar when the selection is full.
    bool canAddMore();
    // The tasks of the tile rows as last built.
    const QList<InstructorTaskRef> &rowTasks() const { return m_rowTasks; }

Q_SIGNALS:
    void argumentsChanged();
    void changed();
    void snackBar(const QString &text);
    // The page closes with these tasks (a list of task maps).
    void finished(const QVariantList &tasks);

private:
    void replaceSelected(const QList<InstructorTaskRef> &tasks);
    void rebuild();
    void addCard(const QString &key, const QString &title, int count, const QString &icon, const QString &accent);
    bool cardOpen(const QString &key) const;
    bool sectionOpen(const QString &key) const;
    int addTile(const InstructorTaskRef &task, int depth);
    void buildGenerators();
    void buildQuiz();
    void buildCatalogue();
    QString t(const char *de, const char *en, const char *es) const;

    QVariantList m_initialSelection;
    bool m_singleTask = false;
    int m_maxTasks = 0;
    InstructorPickerFilter m_filter;
    std::optional<QString> m_openSection;
    std::optional<QString> m_openGroup;
    QSet<QString> m_openNested;
    QList<InstructorTaskRef> m_selected;
    QVariantList m_rows;
    QList<InstructorTaskRef> m_rowTasks;
    bool m_complete = false;
};
