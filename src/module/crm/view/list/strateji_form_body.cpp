/*
 * Builds the inputs of a strategy form and turns what they hold into JSON. The constructor lays
 * out the fixed inputs, then the scrolling goal area, and last adds a row for each stored goal.
 * m_rows is the shared state: adding and removing change it and then call renumber(), which
 * rewrites the headings and resizes the area. Collecting values and locking the form walk the same
 * list, so a row taken out of it no longer counts even while its widget still exists.
 */
#include "module/crm/view/list/strateji_form_body.h"

#include "core/i18n/lang.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace crm {

using core::Lang;

namespace {

constexpr int kGoalsHeight = 330;

QLabel *caption(const QString &key, QWidget *parent)
{
    return widget::textLabel(Lang::txt(key), 13, false,
                             widget::style::withOpacity(tmpl::getColors().onSurface, 0.75), parent);
}

} // namespace

// A new strategy's goals can be edited whatever `goalsEditable` says. The controllers start from
// the record's text, or empty when the key is missing.
StratejiFormBody::StratejiFormBody(const std::optional<QJsonObject> &record, bool goalsEditable,
                                   QWidget *parent)
    : recordlist::RecordFormBody(parent)
    , m_goalsEditable(goalsEditable || !record)
    , m_name(new widget::TextController(
          record ? record->value(QLatin1String("name")).toString() : QString(), this))
    , m_type(new widget::TextController(
          record ? record->value(QLatin1String("type")).toString() : QString(), this))
    , m_aciklama(new widget::TextController(
          record ? record->value(QLatin1String("aciklama")).toString() : QString(), this))
    , m_goalColumn(new QVBoxLayout)
{
    setObjectName(QStringLiteral("stratejiFormBody"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // `key` serves twice, as the caption's language key and as the input's object name. Each field
    // also lands in m_inputs, the list setBusy() uses to lock and unlock.
    const auto input = [&](const QString &key, widget::TextController *controller, int lines,
                           bool focus) {
        column->addWidget(caption(key, this));
        widget::STextInput::Options options;
        options.autoFocus = focus;
        options.maxLine = lines;
        if (lines > 1)
            options.keyboardType = Qt::ImhMultiLine;
        auto *field = new widget::STextInput(controller, options, this);
        field->setObjectName(key);
        column->addWidget(field);
        m_inputs.append(field);
    };
    input(QStringLiteral("strateji_adi"), m_name, 1, true);
    input(QStringLiteral("tip"), m_type, 1, false);
    input(QStringLiteral("aciklama"), m_aciklama, 3, false);

    auto *heading = new QHBoxLayout;
    auto *goalsTitle = widget::textLabel(Lang::txt(QStringLiteral("hedefler")), 14, true,
                                         tmpl::getColors().onSurface, this);
    heading->addWidget(goalsTitle);
    heading->addStretch(1);
    if (m_goalsEditable) {
        m_addGoal = new QToolButton(this);
        m_addGoal->setObjectName(QStringLiteral("hedefEkle"));
        m_addGoal->setToolTip(Lang::txt(QStringLiteral("hedef_ekle")));
        m_addGoal->setIcon(
            tmpl::MaterialIcon::icon(QStringLiteral("add_circle"), tmpl::getColors().primary, 22));
        m_addGoal->setAutoRaise(true);
        connect(m_addGoal, &QToolButton::clicked, this, [this] { addGoal(); });
        heading->addWidget(m_addGoal);
    }
    column->addSpacing(8);
    column->addLayout(heading);
    // Many goals scroll inside the form, which keeps its size on the window.
    m_goalScroll = new QScrollArea(this);
    m_goalScroll->setObjectName(QStringLiteral("hedefler"));
    m_goalScroll->setFrameShape(QFrame::NoFrame);
    m_goalScroll->setWidgetResizable(true);
    m_goalScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *goals = new QWidget(m_goalScroll);
    goals->setLayout(m_goalColumn);
    m_goalColumn->setContentsMargins(0, 0, 0, 0);
    // The stretch stays the last item: it keeps few rows at the top, and addGoal() inserts just
    // before it.
    m_goalColumn->addStretch(1);
    m_goalScroll->setWidget(goals);
    m_goalScroll->viewport()->setAutoFillBackground(false);
    goals->setAutoFillBackground(false);
    column->addWidget(m_goalScroll);
    // Must come after the scroll area and its stretch exist, since addGoal() inserts before the
    // stretch and renumber() sets the area's height.
    if (record) {
        for (const StratejiHedef &goal : stratejiHedefleri(*record))
            addGoal(goal);
    }
}

// Appends one row filled from `goal`. The controllers and inputs are children of the row's frame,
// so deleting the frame takes them along.
void StratejiFormBody::addGoal(const StratejiHedef &goal)
{
    Row row;
    row.frame = new QWidget(this);
    row.frame->setObjectName(QStringLiteral("hedefSatiri"));
    auto *frame = new QVBoxLayout(row.frame);
    frame->setContentsMargins(8, 6, 8, 6);
    auto *top = new QHBoxLayout;
    row.heading = widget::textLabel(QString(), 13, true, tmpl::getColors().onSurface, row.frame);
    top->addWidget(row.heading);
    top->addStretch(1);
    row.remove = nullptr;
    if (m_goalsEditable) {
        row.remove = new QToolButton(row.frame);
        row.remove->setObjectName(QStringLiteral("hedefSil"));
        row.remove->setToolTip(Lang::txt(QStringLiteral("sil")));
        row.remove->setIcon(
            tmpl::MaterialIcon::icon(QStringLiteral("delete"), tmpl::Template::colorRed(), 18));
        row.remove->setAutoRaise(true);
        QPointer<QWidget> frameOf(row.frame);
        // The row is looked up by its frame when pressed, because its index shifts as earlier rows
        // go: once the first of three is removed, the former third is found at index 1. Frames are
        // unique, so at most one row matches.
        connect(row.remove, &QToolButton::clicked, this, [this, frameOf] {
            for (int i = 0; i < m_rows.size(); ++i) {
                if (m_rows.at(i).frame == frameOf)
                    removeGoal(i);
            }
        });
        top->addWidget(row.remove);
    }
    frame->addLayout(top);
    row.hedef = new widget::TextController(goal.hedef, row.frame);
    row.olcum = new widget::TextController(goal.olcum, row.frame);
    for (auto [key, controller] : {std::pair{QStringLiteral("hedef"), row.hedef},
                                   std::pair{QStringLiteral("olcum"), row.olcum}}) {
        widget::STextInput::Options options;
        options.hintText = key;
        options.maxLine = 1;
        options.enabled = m_goalsEditable;
        auto *field = new widget::STextInput(controller, options, row.frame);
        field->setObjectName(key);
        field->setEnabled(m_goalsEditable);
        frame->addWidget(field);
        row.inputs.append(field);
    }
    // With two rows and the stretch in the column count() is 3, so the new frame goes in at index
    // 2, after the rows and before the stretch.
    m_goalColumn->insertWidget(m_goalColumn->count() - 1, row.frame);
    m_rows.append(row);
    renumber();
    emit reshaped();
}

void StratejiFormBody::removeGoal(int row)
{
    if (!m_goalsEditable || row < 0 || row >= m_rows.size())
        return;
    const Row gone = m_rows.takeAt(row);
    // Pressed inside the row: it goes once the press is over.
    gone.frame->hide();
    gone.frame->deleteLater();
    renumber();
    emit reshaped();
}

void StratejiFormBody::renumber()
{
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i).heading->setText(Lang::txt(QStringLiteral("hedef")) + u' ' +
                                      QString::number(i + 1));
    // As tall as its rows, up to the room a form gives them.
    int rows = 0;
    // Each row adds its own height and one spacing. Rows of 100 with a spacing of 6 give 318 for
    // three, which fits, and 424 for four, which is cut to 330 and scrolls; no rows give 0.
    for (const Row &row : m_rows)
        rows += row.frame->sizeHint().height() + m_goalColumn->spacing();
    m_goalScroll->setFixedHeight(std::min(rows, kGoalsHeight));
}

QStringList StratejiFormBody::goalHeadings() const
{
    QStringList headings;
    for (const Row &row : m_rows)
        headings.append(row.heading->text());
    return headings;
}

// Built anew on each call: the three fixed controllers, then two for each row in row order. A
// removed row's controllers are deleted with its frame, so fetch the list again after a removal.
QList<widget::TextController *> StratejiFormBody::controllers() const
{
    QList<widget::TextController *> list{m_name, m_type, m_aciklama};
    for (const Row &row : m_rows)
        list << row.hedef << row.olcum;
    return list;
}

std::optional<QString> StratejiFormBody::refusal()
{
    // Trimmed for the test only: a name of blanks is refused, while values() sends an accepted
    // name just as typed.
    if (m_name->text().trimmed().isEmpty())
        return Lang::txt(QStringLiteral("strateji_adi_bos_olamaz"));
    return std::nullopt;
}

QJsonObject StratejiFormBody::values() const
{
    // A goal's number is not sent; its place in the array carries the order. Without rows the
    // array is empty but the key is still there.
    QJsonArray goals;
    for (const Row &row : m_rows)
        goals.append(QJsonObject{{QStringLiteral("hedef"), row.hedef->text()},
                                 {QStringLiteral("olcum"), row.olcum->text()}});
    return {{QStringLiteral("name"), m_name->text()},
            {QStringLiteral("type"), m_type->text()},
            {QStringLiteral("aciklama"), m_aciklama->text()},
            {QStringLiteral("hedefler"), goals}};
}

StratejiFields StratejiFormBody::fieldsOf(const QJsonObject &values)
{
    StratejiFields fields{.name = values.value(QLatin1String("name")).toString(),
                          .type = values.value(QLatin1String("type")).toString(),
                          .aciklama = values.value(QLatin1String("aciklama")).toString()};
    fields.hedefler = stratejiHedefleri(values);
    return fields;
}

void StratejiFormBody::setBusy(bool busy)
{
    for (widget::STextInput *field : m_inputs)
        field->setEnabled(!busy);
    for (const Row &row : m_rows) {
        // The edit right is tested again here, otherwise the end of a busy spell would open
        // read-only goals for typing.
        for (widget::STextInput *field : row.inputs)
            field->setEnabled(!busy && m_goalsEditable);
        if (row.remove)
            row.remove->setEnabled(!busy);
    }
    if (m_addGoal)
        m_addGoal->setEnabled(!busy);
}

} // namespace crm
