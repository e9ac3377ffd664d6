#pragma once

// `CrmMusteriEtiketPage`: a member's hobbies and interests as removable chips, saved as one set.
// Saving stays off until the member's tags were loaded; a failed load shows the failure with
// "tekrar_dene" over the sections.

#include "core/model/server_record.h"
#include "module/crm/notifier/sadakat/crm_musteri_etiket_notifier.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace widget {
class FlowLayout;
class TextController;
} // namespace widget

namespace crm {

class CrmMusteriEtiketPage final : public QWidget
{
    Q_OBJECT
public:
    explicit CrmMusteriEtiketPage(core::ServerRecord member, QWidget *parent = nullptr);

    CrmMusteriEtiketNotifier &notifier() { return *m_notifier; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *clearButton() const { return m_clear; }
    widget::TextController *hobiField() const { return m_hobiField.text; }
    widget::TextController *ilgiField() const { return m_ilgiField.text; }
    //! Adds the field's text to its section (hobbies when `hobby`), then empties the field.
    void submit(bool hobby);
    //! Asks, then empties both sections on the page (nothing is sent).
    void askClearAll();

private:
    struct Section
    {
        widget::TextController *text = nullptr;
        QLabel *count = nullptr;
        QLabel *empty = nullptr;
        QWidget *chips = nullptr;
        widget::FlowLayout *flow = nullptr;
    };
    QWidget *buildSection(Section &section, const QString &icon, const QString &titleKey,
                          const QString &hintKey, bool hobby);
    void refresh();
    void showChips(Section &section, const QList<EtiketModel> &tags, bool hobby);

    CrmMusteriEtiketNotifier *m_notifier;
    Section m_hobiField;
    Section m_ilgiField;
    QWidget *m_failure = nullptr;
    QVBoxLayout *m_column = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_clear = nullptr;
};

} // namespace crm
