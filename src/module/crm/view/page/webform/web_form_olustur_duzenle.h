#pragma once

// `WebFormOlusturDuzenle`: the designer of a public lead-capture form, new or stored. It loads
// the categories, sources and the club's custom fields once; a stored form is read back into
// its inputs (its branches the user cannot see kept for the save). The field table's rows are
// made once and updated in place, so a label being typed keeps its focus while switches change;
// the switches follow the designer's rules (hiding clears required, requiring shows). The save
// runs the six checks, then sends the document through `core::saveThenClose`: only the progress
// view while it waits, every input kept on a refusal, the page closed with true once stored.

#include "core/model/server_record.h"
#include "module/crm/api/webform/web_form_api.h"
#include "module/crm/model/webform/web_form_model.h"

#include <QWidget>
#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;
class QVariantAnimation;

namespace widget {
class BranchNotifier;
class SCheckbox;
class TextController;
} // namespace widget

namespace crm {

//! A small painted switch: a 36 × 20 track, a white knob that moves in 180 ms; the track takes
//! its colour while on and enabled. Space toggles it from the keyboard.
class WebFormToggleChip : public QWidget
{
    Q_OBJECT
public:
    WebFormToggleChip(const QColor &colour, QWidget *parent = nullptr);

    bool value() const { return m_value; }
    //! Shows `value`, moving the knob when it changed.
    void setValue(bool value);
    QSize sizeHint() const override { return {36, 20}; }

signals:
    //! A tap on an enabled switch: the value it asks for.
    void toggleRequested(bool value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor m_colour;
    bool m_value = false;
    qreal m_knob = 0; //!< 0 at the left end, 1 at the right
    QVariantAnimation *m_move = nullptr;
};

class WebFormOlusturDuzenle : public QWidget
{
    Q_OBJECT
public:
    explicit WebFormOlusturDuzenle(std::optional<core::ServerRecord> form = std::nullopt,
                                   widget::BranchNotifier *branches = nullptr,
                                   QWidget *parent = nullptr);
    ~WebFormOlusturDuzenle() override;

    bool isLoading() const;
    const WebFormFields &fields() const { return m_fields; }
    //! What the inputs hold now, as the save would send it.
    WebFormDraft draft() const;
    widget::TextController *nameController() const { return m_name; }
    widget::TextController *titleController() const { return m_title; }

    //! The page's inputs as a user changes them.
    void setCreateLead(bool on);
    void chooseCategory(std::optional<core::ServerRecord> category);
    void chooseSource(std::optional<core::ServerRecord> source);
    //! Ticks or unticks a branch of the list.
    void toggleBranch(const QString &branchId);
    void setStandardVisible(int index, bool visible);
    void setStandardRequired(int index, bool required);
    void setCustomVisible(int index, bool visible);
    void setCustomRequired(int index, bool required);
    void showAllFields();
    void resetFields();
    //! The summary's two texts.
    QString shownText() const;
    QString requiredText() const;

    //! Checks and sends; false when a check stopped it or the server refused.
    QCoro::Task<bool> save();

signals:
    void ready();

private:
    QCoro::Task<> start();
    void build();
    QWidget *buildMeta();
    QWidget *buildFieldTable();
    void refreshRows();
    void refreshMeta();

    std::optional<core::ServerRecord> m_form;
    WebFormApi m_api;
    widget::TextController *m_name = nullptr;
    widget::TextController *m_title = nullptr;
    widget::TextController *m_description = nullptr;
    QList<core::ServerRecord> m_categories;
    QList<core::ServerRecord> m_sources;
    QList<core::ServerRecord> m_branches;
    std::optional<QString> m_category;
    std::optional<QString> m_source;
    QStringList m_selectedBranches;
    QStringList m_hiddenBranches;
    bool m_createLead = false;
    WebFormFields m_fields;

    QStackedWidget *m_stack = nullptr;
    QWidget *m_busy = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_categoryBox = nullptr;
    QList<widget::SCheckbox *> m_branchTicks;
    widget::SCheckbox *m_createLeadTick = nullptr;
    struct Row
    {
        QWidget *row = nullptr;
        QLabel *name = nullptr;
        QWidget *label = nullptr;
        WebFormToggleChip *visible = nullptr;
        WebFormToggleChip *required = nullptr;
    };
    QList<Row> m_standardRows;
    QList<Row> m_customRows;
    QLabel *m_shown = nullptr;
    QLabel *m_required = nullptr;
};

} // namespace crm
