#pragma once

// `ExerciseEditPage`: creates an exercise of the library or edits one. One scrolling form over a
// `HareketForm`: basic data, the special switches, a duration with its extras (timed) or a list
// of sets, rest, difficulty, equipment, goals, muscles, media and images. Saving checks the form
// (the muscle group and a timed exercise's duration included), builds the record, sends it once
// (the button is disabled while the save runs), and closes the page on success; a refusal keeps
// everything entered.

#include "core/model/server_record.h"
#include "module/antreman/model/hareket_record.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace antreman {

class AntremanApi;

class ExerciseEditPage final : public QWidget
{
    Q_OBJECT
public:
    ExerciseEditPage(QList<core::ServerRecord> groups, std::optional<QJsonObject> exercise,
                     std::optional<core::ServerRecord> group, QWidget *parent = nullptr);
    ~ExerciseEditPage() override;

    //! The form as the inputs hold it now.
    HareketForm form() const;
    bool isNew() const { return !m_exercise; }
    bool isSaving() const { return m_saving; }

    //! Checks, builds and sends; the outcome is shown and a success closes the page.
    QCoro::Task<> save();
    //! Appends a set from the add-set inputs when the repetitions are a whole number above 0;
    //! false (and nothing changes) otherwise.
    bool addSet();
    //! The video service's watch page of the trimmed code.
    static QUrl watchUrl(const QString &code);

    // Parts, for tests.
    QLineEdit *input(const QString &objectName) const;
    QPushButton *saveButton() const { return m_save; }
    QLabel *nameError() const { return m_nameError; }
    QLabel *descriptionError() const { return m_descriptionError; }
    QAbstractButton *chip(const QString &group, const QString &value) const;
    QCheckBox *timedSwitch() const { return m_timed; }
    QWidget *imageRow() const { return m_imageRow; }
    QList<QWidget *> thumbnails() const;
    //! The last message shown in a snack bar or toast, for tests.
    const QString &lastNotice() const { return m_lastNotice; }
    //! Appends an image entry as the picker or the add button does.
    void addImage(const QString &entry);
    void removeImage(int index);
    void setGroup(const QString &objectId);

signals:
    void saved();

private:
    void buildForm();
    void fillFromForm();
    void rebuildSets();
    void rebuildImages();
    void showKind();
    void notify(const QString &key, bool error);
    QWidget *chipSection(const QString &group, std::span<const VocabEntry> table, bool many);
    void syncChips();

    QList<core::ServerRecord> m_groups;
    std::optional<QJsonObject> m_exercise;
    HareketForm m_form;
    std::shared_ptr<AntremanApi> m_api;
    bool m_saving = false;
    QString m_lastNotice;
    QHash<QString, QLineEdit *> m_inputs;
    QPlainTextEdit *m_description = nullptr;
    QLabel *m_nameError = nullptr;
    QLabel *m_descriptionError = nullptr;
    QCheckBox *m_ai = nullptr;
    QCheckBox *m_timed = nullptr;
    QCheckBox *m_mobile = nullptr;
    QWidget *m_timedSection = nullptr;
    QWidget *m_setsSection = nullptr;
    QBoxLayout *m_setsList = nullptr;
    QLabel *m_setCount = nullptr;
    QWidget *m_imageRow = nullptr;
    QBoxLayout *m_thumbs = nullptr;
    QLabel *m_cover = nullptr;
    QHash<QString, QList<QAbstractButton *>> m_chips;
    QWidget *m_groupDropDown = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace antreman
