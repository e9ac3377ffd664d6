/*
 * Builds the designer for one web form and saves the result as a new or an updated form. The
 * constructor shows only a busy page and launches start(), which fetches categories, sources and
 * custom fields, copies a stored form into the members and then calls build(). From then on the
 * members and m_fields hold the state: a control calls a setter, the setter changes the state, and
 * refreshMeta() or refreshRows() writes it back to the widgets. save() takes a draft of that
 * state, checks it and sends it.
 */
#include "module/crm/view/page/webform/web_form_olustur_duzenle.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/crm/model/crm_home_rules.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/display/busy_bar.h"
#include "widget/display/divider.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVariantAnimation>

namespace crm {

namespace {

using core::Lang;

// Shared by the required switches and the required count, so the two read as one thing.
const QColor kWfOrange(0xF57C00);
const QColor kWfTrackOff(0xE0E0E0);

QLabel *wfTitle(const QString &text, QWidget *parent = nullptr)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    return label;
}

QWidget *wfTitled(const QString &title, QWidget *content, QWidget *parent)
{
    widget::SContentPrimaryContainer::Options options;
    options.title = wfTitle(title);
    return new widget::SContentPrimaryContainer(content, options, parent);
}

QPushButton *wfQuickAction(const QString &text, const QColor &colour, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    // A single arg() call fills both %1 places, so text and border get the same colour.
    button->setStyleSheet(QStringLiteral("QPushButton { color:%1; border:1px solid %1; "
                                         "border-radius:6px; padding:2px 8px; font-size:11pt; "
                                         "font-weight:500; background:transparent; }")
                              .arg(colour.name()));
    return button;
}

//! Checkboxes in a grid of four columns, one column on a narrow page.
class WfBranchGrid : public QWidget
{
public:
    explicit WfBranchGrid(QWidget *parent)
        : QWidget(parent)
        , m_grid(new QGridLayout(this))
    {
        m_grid->setContentsMargins(0, 0, 0, 0);
    }
    // The new tick makes the list longer than the grid's count, which is what gets place() past
    // its early return.
    void add(QWidget *tick)
    {
        m_ticks.append(tick);
        place();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        place();
    }

private:
    void place()
    {
        // Ticks fill row by row. At 768 px or wider, tick 5 lands in row 1, column 1; on a
        // narrower page it is in row 5, column 0.
        const int columns = width() >= 768 ? 4 : 1;
        // Resize events come in bursts, so the grid is laid out again only when the column count
        // changes or a tick is waiting to be placed.
        if (columns == m_columns && m_grid->count() == m_ticks.size())
            return;
        m_columns = columns;
        // This takes out only the layout's entries; the widgets live on and are added again at
        // their new cells.
        for (QWidget *tick : std::as_const(m_ticks))
            m_grid->removeWidget(tick);
        for (qsizetype i = 0; i < m_ticks.size(); ++i)
            m_grid->addWidget(m_ticks.at(i), int(i / columns), int(i % columns));
    }
    QGridLayout *m_grid;
    QList<QWidget *> m_ticks;
    // Zero equals neither 1 nor 4, so the first call of place() goes through.
    int m_columns = 0;
};

//! One field row: shaded or not, with a 3 px bar at its leading edge while the field shows.
class WfFieldRow : public QWidget
{
public:
    explicit WfFieldRow(QWidget *parent)
        : QWidget(parent)
    {}
    // An invalid colour means no bar. An unchanged look returns early, so refreshing the whole
    // table repaints only the rows that differ.
    void setLook(bool shaded, const QColor &bar)
    {
        if (shaded == m_shaded && bar == m_bar)
            return;
        m_shaded = shaded;
        m_bar = bar;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Black at alpha 8 of 255, about 3 %, so the shading works over whatever background lies
        // beneath.
        if (m_shaded)
            painter.fillRect(rect(), QColor(0, 0, 0, 8));
        if (m_bar.isValid()) {
            // The leading edge is the right one in a right-to-left layout, and the painter does
            // not mirror by itself.
            const int x = layoutDirection() == Qt::RightToLeft ? width() - 3 : 0;
            painter.fillRect(QRect(x, 0, 3, height()), m_bar);
        }
    }

private:
    bool m_shaded = false;
    // Invalid until setLook() gives a colour, so a fresh row paints no bar.
    QColor m_bar;
};

} // namespace

// A switch that only asks: a click or key emits toggleRequested() and leaves m_value alone until
// the owner calls setValue(). m_knob is the drawn position, from 0 for off to 1 for on, and it
// trails m_value while the animation runs.
WebFormToggleChip::WebFormToggleChip(const QColor &colour, QWidget *parent)
    : QWidget(parent)
    , m_colour(colour)
    , m_move(new QVariantAnimation(this))
{
    setFixedSize(36, 20);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    m_move->setDuration(180);
    connect(m_move, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_knob = value.toReal();
        update();
    });
}

// Emits no toggleRequested(), so the page can write its state back without setting off another
// request.
void WebFormToggleChip::setValue(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    m_move->stop();
    // Starts from where the knob is drawn now, so a change halfway through a move turns round
    // without a jump.
    m_move->setStartValue(m_knob);
    m_move->setEndValue(value ? 1.0 : 0.0);
    // A chip that is not on screen takes its end position at once, and is right when first shown.
    if (isVisible())
        m_move->start();
    else
        m_knob = value ? 1.0 : 0.0;
    update();
}

void WebFormToggleChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A disabled chip is drawn with the off colour even when its value is on; the value itself is
    // kept, and the knob still shows it.
    painter.setBrush(m_value && isEnabled() ? m_colour : kWfTrackOff);
    painter.drawRoundedRect(QRectF(0, 0, 36, 20), 10, 10);
    // The knob at the trailing end when on, mirrored for a right-to-left page.
    qreal position = 2 + m_knob * 16;
    // The knob's left edge runs from 2 to 18. Mirrored, off gives 36 - 16 - 2 = 18 and on gives 2.
    if (layoutDirection() == Qt::RightToLeft)
        position = 36 - 16 - position;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(position, 2, 16, 16));
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_colour, 1));
        // The half pixel inset puts the 1 px outline on whole pixels inside the widget.
        painter.drawRoundedRect(QRectF(0.5, 0.5, 35, 19), 10, 10);
    }
}

void WebFormToggleChip::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the chip cancels the press, as with an ordinary button.
    if (isEnabled() && rect().contains(event->position().toPoint()))
        emit toggleRequested(!m_value);
}

void WebFormToggleChip::keyPressEvent(QKeyEvent *event)
{
    if (isEnabled() && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return)) {
        emit toggleRequested(!m_value);
        return;
    }
    // Other keys go on to the base class, so they can still reach the parent.
    QWidget::keyPressEvent(event);
}

WebFormOlusturDuzenle::WebFormOlusturDuzenle(std::optional<core::ServerRecord> form,
                                             widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
    , m_form(std::move(form))
    , m_name(new widget::TextController({}, this))
    , m_title(new widget::TextController({}, this))
    , m_description(new widget::TextController({}, this))
{
    setObjectName(QStringLiteral("WebFormOlusturDuzenle"));
    // The caller's branches come first, then the shared notifier. If there is neither, the list
    // stays empty and the form has no branch ticks.
    widget::BranchNotifier *source = branches ? branches : branch::branchNotifier();
    if (source)
        m_branches = source->tesisler();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_busy = new QWidget(m_stack);
    auto *busyLayout = new QVBoxLayout(m_busy);
    busyLayout->addStretch();
    QProgressBar *bar =
        widget::busyBar(QStringLiteral("webFormBusy"), m_busy, widget::BusyBarLook().withHeight(4));
    bar->setMaximumWidth(240);
    busyLayout->addWidget(bar, 0, Qt::AlignHCenter);
    busyLayout->addStretch();
    m_stack->addWidget(m_busy);
    // Comes last because start() ends in build(), which needs the stack and the busy page in
    // place.
    core::fireAndForget(start(), "web form designer");
}

WebFormOlusturDuzenle::~WebFormOlusturDuzenle() = default;

// The busy page being current is the only loading flag, so there is no separate state to keep in
// step.
bool WebFormOlusturDuzenle::isLoading() const
{
    return m_stack->currentWidget() == m_busy;
}

QCoro::Task<> WebFormOlusturDuzenle::start()
{
    // The page can be closed during the request, so after the wait nothing of it is touched until
    // both checks have passed.
    const QPointer<WebFormOlusturDuzenle> self(this);
    WebFormApi *api = &m_api;
    auto task = core::awaitCall(this, [api] { return api->yeniFormHazila(); });
    const core::CallOutcome outcome = co_await std::move(task);
    if (!outcome.ownerAlive || !self)
        co_return;
    const core::RestResult reply = outcome.reply();
    if (reply.success) {
        const QJsonObject prepared = reply.result.toObject();
        m_categories = recordsOf(prepared.value(QStringLiteral("kategoriler")));
        m_sources = recordsOf(prepared.value(QStringLiteral("kaynaklar")));
        // Must be settled before build(), because the table's inputs take pointers to the label
        // controllers inside these fields.
        m_fields.custom = buildCustomFields(prepared.value(QStringLiteral("customFields")));
    } else {
        // The three lists stay empty in this case, but the page is still built below.
        core::MessageDialog::show(reply);
    }
    // A refused preparation still shows the stored form (its save stops for want of a source);
    // a call that failed outright copies nothing in.
    if (m_form && !outcome.thrown) {
        // Needs the categories, sources, branches and custom fields, so it comes after they have
        // been filled.
        const WebFormDraft stored =
            webFormDraftFromRecord(m_form->toJson(), m_categories, m_sources, m_branches, m_fields);
        m_name->setText(stored.name);
        m_title->setText(stored.title);
        m_description->setText(stored.description);
        m_createLead = stored.createLead;
        m_category = stored.categoryId;
        m_source = stored.sourceId;
        m_selectedBranches = stored.branchIds;
        // No control on the page changes these; they are kept so that draft() can hand them on
        // with the next save.
        m_hiddenBranches = stored.hiddenBranchIds;
    }
    // The controls take their first values from the members while being built, so the stored form
    // has to be copied in before this.
    build();
    m_stack->setCurrentWidget(m_content);
    // Sent after a refused or failed preparation as well: it says the page is built, not that the
    // request succeeded.
    emit ready();
}

void WebFormOlusturDuzenle::build()
{
    auto *scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(scroll);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 80);
    column->setSpacing(8);
    column->addWidget(buildMeta());
    column->addWidget(buildFieldTable());

    auto *summary = new QWidget(body);
    auto *summaryRow = new QHBoxLayout(summary);
    summaryRow->setContentsMargins(0, 0, 0, 0);
    m_shown = new QLabel(summary);
    m_shown->setObjectName(QStringLiteral("shownCount"));
    m_required = new QLabel(summary);
    m_required->setObjectName(QStringLiteral("requiredCount"));
    QPalette orange = m_required->palette();
    orange.setColor(QPalette::WindowText, kWfOrange);
    m_required->setPalette(orange);
    QFrame *divider = widget::divider(summary, widget::DividerLook().vertical().framedLine());
    summaryRow->addWidget(new QLabel(QStringLiteral("ⓘ"), summary));
    summaryRow->addWidget(m_shown);
    summaryRow->addWidget(divider);
    summaryRow->addWidget(new QLabel(QStringLiteral("★"), summary));
    summaryRow->addWidget(m_required);
    summaryRow->addStretch();
    column->addWidget(new widget::SContentPrimaryContainer(summary, {}, body));

    widget::SButton::Options saveOptions;
    // The button's callback and the coroutine each hold a guarded pointer, and the coroutine gets
    // it as a parameter because captures would end with the temporary lambda.
    const QPointer<WebFormOlusturDuzenle> self(this);
    saveOptions.onTab = [self] {
        if (self)
            core::fireAndForget(
                [](QPointer<WebFormOlusturDuzenle> page) -> QCoro::Task<> {
                    if (page)
                        co_await page->save();
                }(self),
                "web form save");
    };
    auto *saveButton = new widget::SButton(Lang::txt(QStringLiteral("kaydet")), saveOptions);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    column->addWidget(new widget::SContentPrimaryContainer(saveButton, {}, body));
    column->addStretch();
    scroll->setWidget(body);
    // save() passes this page to saveThenClose() together with the busy page.
    m_content = scroll;
    m_stack->addWidget(m_content);
    // The builders leave the category box's visibility, the switches and the counts unset; these
    // two calls bring them in line with the state.
    refreshMeta();
    refreshRows();
}

QWidget *WebFormOlusturDuzenle::buildMeta()
{
    auto *meta = new QWidget;
    auto *column = new QVBoxLayout(meta);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Adds the star to the titles of the heading, lead, source and branch sections.
    const auto star = [](const char *key) -> QString {
        return Lang::txt(QLatin1String(key)) + QStringLiteral("*");
    };
    // The inputs work on the page's own text controllers, so draft() reads the text from those and
    // needs no change handler here.
    column->addWidget(
        wfTitled(Lang::txt(QStringLiteral("form_adi")), new widget::STextInput(m_name), meta));
    column->addWidget(wfTitled(star("form_baslik"), new widget::STextInput(m_title), meta));
    widget::STextInput::Options lines;
    lines.minLine = 3;
    lines.maxLine = 3;
    column->addWidget(wfTitled(Lang::txt(QStringLiteral("form_aciklama")),
                               new widget::STextInput(m_description, lines), meta));

    const QPointer<WebFormOlusturDuzenle> self(this);
    auto *lead = new QWidget(meta);
    auto *leadColumn = new QVBoxLayout(lead);
    leadColumn->setContentsMargins(0, 0, 0, 0);
    leadColumn->setSpacing(15);
    widget::SCheckbox::Options tickOptions;
    tickOptions.label = Lang::txt(QStringLiteral("lead_olustur"));
    m_createLeadTick = new widget::SCheckbox(
        [self](bool on) {
            if (self)
                self->setCreateLead(on);
        },
        m_createLead, tickOptions, lead);
    leadColumn->addWidget(m_createLeadTick);
    // Turns a stored id into the record the drop-down wants to preselect. The result is empty when
    // there is no id or the id is not in the list, as after a refused preparation, and then
    // nothing is preselected.
    const auto recordById = [](const QList<core::ServerRecord> &records,
                               const std::optional<QString> &id) {
        std::optional<core::ServerRecord> found;
        for (const core::ServerRecord &record : records)
            if (id && record.objectId() == *id)
                found = record;
        return found;
    };
    widget::SParseDropDown::Options dropOptions;
    dropOptions.hepsiEkle = false;
    dropOptions.useBorder = true;
    dropOptions.selectedItem = recordById(m_categories, m_category);
    auto *category = new widget::SParseDropDown(
        m_categories, QStringLiteral("name"),
        [self](std::optional<core::ServerRecord> chosen) {
            if (self)
                self->chooseCategory(std::move(chosen));
        },
        dropOptions, lead);
    category->setObjectName(QStringLiteral("categoryDrop"));
    // Kept so that refreshMeta() can hide it while no lead is to be created.
    m_categoryBox = category;
    leadColumn->addWidget(category);
    column->addWidget(wfTitled(star("lead_olustur"), lead, meta));

    // The options are reused from the category box, so its selected record must be replaced before
    // the source box is made.
    dropOptions.selectedItem = recordById(m_sources, m_source);
    auto *source = new widget::SParseDropDown(
        m_sources, QStringLiteral("name"),
        [self](std::optional<core::ServerRecord> chosen) {
            if (self)
                self->chooseSource(std::move(chosen));
        },
        dropOptions);
    source->setObjectName(QStringLiteral("sourceDrop"));
    column->addWidget(wfTitled(star("kaynak"), source, meta));

    auto *grid = new WfBranchGrid(meta);
    for (const core::ServerRecord &branch : std::as_const(m_branches)) {
        widget::SCheckbox::Options options;
        options.label = branch.toJson().value(QStringLiteral("branchName")).toString();
        const QString id = branch.objectId();
        // The tick's own new value is ignored: toggleBranch() flips the id in the selection, and
        // refreshMeta() then sets the tick from it.
        auto *tick = new widget::SCheckbox(
            [self, id](bool) {
                if (self)
                    self->toggleBranch(id);
            },
            m_selectedBranches.contains(id), options, grid);
        // The name carries the id, and refreshMeta() cuts it out again by the length of the
        // prefix, so the two must change together.
        tick->setObjectName(QStringLiteral("branch_") + id);
        m_branchTicks.append(tick);
        grid->add(tick);
    }
    column->addWidget(wfTitled(star("subeler"), grid, meta));
    return meta;
}

QWidget *WebFormOlusturDuzenle::buildFieldTable()
{
    auto *table = new QWidget;
    auto *column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QColor primary = widget::style::scheme().primary;
    const QColor secondary = widget::style::scheme().secondary;

    auto *heading = new QWidget(table);
    auto *headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(0, 0, 0, 8);
    headingRow->addWidget(
        wfTitle(QStringLiteral("⚙ ") + Lang::txt(QStringLiteral("form_alanlari")), heading));
    headingRow->addStretch();
    QPushButton *showAll =
        wfQuickAction(Lang::txt(QStringLiteral("tumunu_goster")), primary, heading);
    showAll->setObjectName(QStringLiteral("showAll"));
    QPushButton *reset =
        wfQuickAction(Lang::txt(QStringLiteral("sifirla")), QColor(0xEF5350), heading);
    reset->setObjectName(QStringLiteral("reset"));
    connect(showAll, &QPushButton::clicked, this, &WebFormOlusturDuzenle::showAllFields);
    connect(reset, &QPushButton::clicked, this, &WebFormOlusturDuzenle::resetFields);
    headingRow->addWidget(showAll);
    headingRow->addWidget(reset);
    column->addWidget(heading);

    // The header and the field rows both go through this, which keeps the columns in line: name
    // and label share the free width 3 to 4, and each switch column has a fixed 72 px.
    const auto cells = [](QHBoxLayout *row, QWidget *first, QWidget *second, QWidget *third,
                          QWidget *fourth) {
        row->addWidget(first, 3);
        row->addWidget(second, 4);
        third->setFixedWidth(72);
        fourth->setFixedWidth(72);
        row->addWidget(third, 0, Qt::AlignCenter);
        row->addWidget(fourth, 0, Qt::AlignCenter);
    };
    auto *header = new QWidget(table);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(8, 4, 8, 4);
    const auto caption = [header](const char *key) {
        auto *label = wfTitle(Lang::txt(QLatin1String(key)), header);
        QFont font = label->font();
        font.setPixelSize(11);
        label->setFont(font);
        return label;
    };
    QLabel *showCaption = caption("goster_sutunu");
    QLabel *requiredCaption = caption("zorunlu_sutunu");
    showCaption->setAlignment(Qt::AlignCenter);
    requiredCaption->setAlignment(Qt::AlignCenter);
    cells(headerRow, caption("alan_sutunu"), caption("etiket_sutunu"), showCaption,
          requiredCaption);
    column->addWidget(header);
    auto *line = new QFrame(table);
    line->setFrameShape(QFrame::HLine);
    column->addWidget(line);

    const QPointer<WebFormOlusturDuzenle> self(this);
    // Makes one row and wires its switches. The handlers hold the field's index, not a pointer, so
    // rows must be appended in field order and the field lists must not be reordered or resized
    // afterwards. `label` belongs to the field config, which has to outlive the input that uses
    // it.
    const auto makeRow = [&](const QString &key, const QString &name, widget::TextController *label,
                             const QColor &colour, bool custom, int index) {
        Row row;
        row.row = new WfFieldRow(table);
        row.row->setObjectName((custom ? QStringLiteral("custom_") : QStringLiteral("std_")) + key);
        auto *layout = new QHBoxLayout(row.row);
        layout->setContentsMargins(8, 4, 8, 4);
        row.name = new QLabel(name, row.row);
        // A Latin name in an Arabic page still starts at the row's leading edge.
        row.name->setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute |
                               (row.row->isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
        row.name->setObjectName(QStringLiteral("fieldName"));
        row.label = new widget::STextInput(label, {}, row.row);
        row.label->setObjectName(QStringLiteral("fieldLabel"));
        row.visible = new WebFormToggleChip(colour, row.row);
        row.visible->setObjectName(QStringLiteral("visibleSwitch"));
        row.required = new WebFormToggleChip(kWfOrange, row.row);
        row.required->setObjectName(QStringLiteral("requiredSwitch"));
        cells(layout, row.name, row.label, row.visible, row.required);
        // The chip has not changed at this point: the setter updates the field and refreshRows()
        // then sets the chip.
        connect(row.visible, &WebFormToggleChip::toggleRequested, this,
                [self, custom, index](bool on) {
                    if (!self)
                        return;
                    if (custom)
                        self->setCustomVisible(index, on);
                    else
                        self->setStandardVisible(index, on);
                });
        connect(row.required, &WebFormToggleChip::toggleRequested, this,
                [self, custom, index](bool on) {
                    if (!self)
                        return;
                    if (custom)
                        self->setCustomRequired(index, on);
                    else
                        self->setStandardRequired(index, on);
                });
        column->addWidget(row.row);
        return row;
    };
    // Row i belongs to field i, and refreshRows() pairs them by that position.
    for (size_t i = 0; i < m_fields.standard.size(); ++i) {
        const WebFormFieldConfig &field = m_fields.standard.at(i);
        m_standardRows.append(makeRow(field.fieldKey, field.label, field.labelController.get(),
                                      primary, false, int(i)));
    }
    // Without custom fields the subheading is left out too.
    if (!m_fields.custom.empty()) {
        auto *sub = wfTitle(Lang::txt(QStringLiteral("ozel_alanlar")), table);
        sub->setContentsMargins(8, 12, 8, 4);
        column->addWidget(sub);
        for (size_t i = 0; i < m_fields.custom.size(); ++i) {
            const WebFormCustomFieldConfig &field = m_fields.custom.at(i);
            m_customRows.append(makeRow(field.fieldKey, field.fieldLabel,
                                        field.labelController.get(), secondary, true, int(i)));
        }
    }
    widget::SContentPrimaryContainer::Options options;
    return new widget::SContentPrimaryContainer(table, options);
}

void WebFormOlusturDuzenle::refreshMeta()
{
    // The box and the tick are null until buildMeta() has run.
    if (m_categoryBox)
        m_categoryBox->setVisible(m_createLead);
    if (m_createLeadTick)
        m_createLeadTick->setValue(m_createLead);
    // The prefix "branch_" is 7 characters long, so "branch_x9" gives the id "x9".
    for (widget::SCheckbox *tick : std::as_const(m_branchTicks))
        tick->setValue(m_selectedBranches.contains(tick->objectName().mid(7)));
}

// Writes the state of all fields into the existing rows without rebuilding them, so text, cursor
// and focus in the label inputs are left alone.
void WebFormOlusturDuzenle::refreshRows()
{
    const QColor primary = widget::style::scheme().primary;
    const QColor secondary = widget::style::scheme().secondary;
    const int standardCount = int(m_standardRows.size());
    const auto apply = [&](Row &row, bool visible, bool required, int place, const QColor &bar) {
        QFont font = row.name->font();
        font.setWeight(visible ? QFont::DemiBold : QFont::Normal);
        row.name->setFont(font);
        QPalette palette = row.name->palette();
        QColor text = palette.color(QPalette::Active, QPalette::WindowText);
        // The alpha is set outright, not multiplied, so repeated refreshes do not fade the name
        // further.
        text.setAlphaF(visible ? 1.0 : 0.5);
        palette.setColor(QPalette::WindowText, text);
        row.name->setPalette(palette);
        // Hidden keeps the input, so a label being typed is never destroyed by a switch.
        row.label->setVisible(visible);
        row.visible->setValue(visible);
        row.required->setValue(required);
        // Whether a field is required can be switched only while it is shown; a hidden field's
        // chip is greyed but keeps its value.
        row.required->setEnabled(visible);
        // The cast holds because makeRow() creates each row as a WfFieldRow. A hidden field passes
        // an invalid colour and so loses its bar.
        static_cast<WfFieldRow *>(row.row)->setLook(place % 2 == 0, visible ? bar : QColor());
    };
    for (int i = 0; i < standardCount; ++i) {
        const WebFormFieldConfig &field = m_fields.standard.at(size_t(i));
        apply(m_standardRows[i], field.visible, field.required, i, primary);
    }
    for (int j = 0; j < int(m_customRows.size()); ++j) {
        const WebFormCustomFieldConfig &field = m_fields.custom.at(size_t(j));
        // Custom rows carry on the count of the standard ones, so the shading keeps alternating:
        // after 5 standard rows the first custom row has place 5 and is unshaded.
        apply(m_customRows[j], field.visible, field.required, j + standardCount, secondary);
    }
    // Both labels are created together in build(), so testing one covers the other.
    if (m_shown) {
        m_shown->setText(shownText());
        m_required->setText(requiredText());
    }
}

QString WebFormOlusturDuzenle::shownText() const
{
    // The number is counted from the fields at each call, so the text cannot fall behind the
    // switches.
    return Lang::txt(QStringLiteral("alan_gosterilecek"),
                     {{QStringLiteral("count"), QString::number(m_fields.shownCount())}});
}

QString WebFormOlusturDuzenle::requiredText() const
{
    return Lang::txt(QStringLiteral("alan_zorunlu"),
                     {{QStringLiteral("count"), QString::number(m_fields.requiredCount())}});
}

// Takes a copy of the state at this moment, so edits made while a save is running do not reach the
// document being sent.
WebFormDraft WebFormOlusturDuzenle::draft() const
{
    WebFormDraft draft;
    draft.name = m_name->text();
    draft.title = m_title->text();
    draft.description = m_description->text();
    draft.createLead = m_createLead;
    draft.categoryId = m_category;
    draft.sourceId = m_source;
    // In the branch list's order, whatever order they were ticked in.
    for (const core::ServerRecord &branch : m_branches)
        if (m_selectedBranches.contains(branch.objectId()))
            draft.branchIds.append(branch.objectId());
    draft.hiddenBranchIds = m_hiddenBranches;
    return draft;
}

void WebFormOlusturDuzenle::setCreateLead(bool on)
{
    // The chosen category is left in place when this goes off, so switching it on again brings the
    // earlier choice back.
    m_createLead = on;
    refreshMeta();
}

void WebFormOlusturDuzenle::chooseCategory(std::optional<core::ServerRecord> category)
{
    // An empty choice clears the stored id, so the draft then carries no category.
    m_category = category ? std::optional<QString>(category->objectId()) : std::nullopt;
}

void WebFormOlusturDuzenle::chooseSource(std::optional<core::ServerRecord> source)
{
    m_source = source ? std::optional<QString>(source->objectId()) : std::nullopt;
}

void WebFormOlusturDuzenle::toggleBranch(const QString &branchId)
{
    // removeOne() returns false when the id was not selected, and only then is it added, so each
    // call flips the branch.
    if (!m_selectedBranches.removeOne(branchId))
        m_selectedBranches.append(branchId);
    refreshMeta();
}

void WebFormOlusturDuzenle::setStandardVisible(int index, bool visible)
{
    // The index comes from makeRow() and must lie within the field list, as at() has no fallback
    // for a wrong one.
    setFieldVisible(m_fields.standard.at(size_t(index)), visible);
    refreshRows();
}

void WebFormOlusturDuzenle::setStandardRequired(int index, bool required)
{
    setFieldRequired(m_fields.standard.at(size_t(index)), required);
    refreshRows();
}

void WebFormOlusturDuzenle::setCustomVisible(int index, bool visible)
{
    setFieldVisible(m_fields.custom.at(size_t(index)), visible);
    refreshRows();
}

void WebFormOlusturDuzenle::setCustomRequired(int index, bool required)
{
    setFieldRequired(m_fields.custom.at(size_t(index)), required);
    refreshRows();
}

void WebFormOlusturDuzenle::showAllFields()
{
    // Only the fields change here; the rows stay and are brought up to date by refreshRows().
    m_fields.showAll();
    refreshRows();
}

void WebFormOlusturDuzenle::resetFields()
{
    m_fields.reset();
    refreshRows();
}

// Resolves to true only when the form was stored. While the page is loading, or when the check
// fails, nothing is sent and it resolves to false.
QCoro::Task<bool> WebFormOlusturDuzenle::save()
{
    if (isLoading())
        co_return false;
    const WebFormDraft form = draft();
    // The check returns the language key of the first thing to report, or nothing when the draft
    // may be sent.
    if (const std::optional<QString> failed = webFormCheck(form, m_fields)) {
        core::MessageDialog::show(Lang::txt(*failed));
        co_return false;
    }
    const core::OrderedJsonObject document = webFormDocument(form, m_fields);
    WebFormApi *api = &m_api;
    // An id means the stored form is updated; without one a new form is created.
    const std::optional<QString> id =
        m_form ? std::optional<QString>(m_form->objectId()) : std::nullopt;
    // The lambda holds copies of the id and the document, so it does not depend on this function's
    // locals.
    auto saving = core::saveThenClose(this, m_stack, m_busy, m_content, [api, id, document] {
        return id ? api->webFormGuncelle(*id, document) : api->yeniFormKaydet(document);
    });
    const bool saved = co_await std::move(saving);
    // The page may be closing by now, so from here on only the local result and the static dialog
    // are used, no members.
    if (saved)
        core::MessageDialog::show(Lang::txt(QStringLiteral("form_kaydedildi")),
                                  core::MessageDialogType::success);
    co_return saved;
}

} // namespace crm
