/*
 * Provides the building blocks of the customer form and the page that hosts them.
 * CustomerFormParts creates labels and controls over the notifier's fields and registers a
 * refresher for those that must follow the state; controls write to the notifier and notify.
 * CustomerFormContent answers each notification with a sync pass that picks spinner, error or
 * form, rebuilds the form when its shape key changes, and then runs the refreshers. Refreshers
 * hold plain pointers to widgets and belong to one build of the form, so they are cleared before
 * the next build.
 */
#include "module/musteri/view/widget/customer_form_parts.h"

#include "core/i18n/lang.h"
#include "core/page/base_notifier.h"
#include "core/session/account_model.h"
#include "module/musteri/notifier/customer_notifier.h"
#include "module/musteri/view/widget/custom_field_builder.h"
#include "module/usersearch/public/user_select_popup.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/s_alert.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/shrink_label.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/input.h"
#include "widget/input/input_formatters.h"
#include "widget/input/phone_input.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace musteri {

namespace {

using core::Lang;

constexpr int kFormIconSize = 18;

QLabel *formPartsIcon(const QString &name, const QColor &color, int size)
{
    auto *icon = new QLabel;
    icon->setFixedSize(size, size);
    // The pixmap is drawn for the label's device pixel ratio, so it stays sharp on scaled screens
    // while the label keeps its logical size.
    icon->setPixmap(tmpl::MaterialIcon::pixmap(name, color, size, icon->devicePixelRatioF()));
    return icon;
}

QString formPartsRecordId(const std::optional<core::ServerRecord> &record)
{
    // No record gives an empty id, so "nothing chosen" can be compared like any other choice.
    return record ? widget::parseRecordId(*record) : QString();
}

// The list order is kept, so the same records in another order count as a changed list when
// recordDropDown compares them.
QStringList formPartsRecordIds(const QList<core::ServerRecord> &records)
{
    QStringList ids;
    ids.reserve(records.size());
    for (const core::ServerRecord &record : records)
        ids.append(widget::parseRecordId(record));
    return ids;
}

} // namespace

// ---------------------------------------------------------------------------------------------

FormFieldLabel::FormFieldLabel(const QString &iconName, const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(new widget::ShrinkLabel(text))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    if (!iconName.isEmpty())
        layout->addWidget(formPartsIcon(iconName, tmpl::getColors().primary, kFormIconSize), 0,
                          Qt::AlignVCenter);
    m_text->setObjectName(QStringLiteral("fieldLabelText"));
    m_text->setFontSizeRange(8, 18);
    m_text->setMaxLines(1);
    m_text->setWeight(500);
    m_text->setColor(tmpl::getColors().onSurface);
    m_text->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_text->setMinimumWidth(20);
    layout->addWidget(m_text, 1);
}

void FormFieldLabel::setText(const QString &text)
{
    // Refreshers call this on every pass, so an unchanged text is left alone to avoid needless
    // layout work.
    if (m_text->text() != text)
        m_text->setText(text);
}

QString FormFieldLabel::text() const
{
    return m_text->text();
}

void FormFieldLabel::setWeight(int weight)
{
    m_text->setWeight(weight);
}

namespace {

// A labelled cell whose label keeps its width, except in a narrow cell (three to a row), where
// a narrower label leaves the control its room.
class FormRowWidget : public QWidget
{
public:
    FormRowWidget(QWidget *label, int labelWidth)
        : m_label(label)
        , m_labelWidth(labelWidth)
    {
        m_label->setFixedWidth(labelWidth);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // Below 360 pixels the label is capped at 110: a label width of 150 becomes 110 in a cell
        // 359 wide and is 150 again at 360. A label width of 90 stays 90 in both cases.
        const int wanted = width() < 360 ? qMin(m_labelWidth, 110) : m_labelWidth;
        // Setting a fixed width asks for a new layout, so it is done only when the width really
        // changes. This also lets the resizing settle.
        if (m_label->width() != wanted)
            m_label->setFixedWidth(wanted);
    }

private:
    QWidget *m_label;
    int m_labelWidth;
};

} // namespace

// Puts a label and its control side by side; the row's layout takes both over as children. With
// fixedHeight the label is exactly one row high and both are centred vertically. Without it the
// label is at least one row high and stays at the top, while the control may grow, as a text area
// of several lines does.
QWidget *formRow(QWidget *label, QWidget *control, RowSizes sizes)
{
    auto *row = new FormRowWidget(label, sizes.labelWidth);
    row->setObjectName(QStringLiteral("formRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    if (sizes.fixedHeight) {
        label->setFixedHeight(core::BaseNotifier::rowHeight);
        row->setMinimumHeight(core::BaseNotifier::rowHeight);
    } else {
        label->setMinimumHeight(core::BaseNotifier::rowHeight);
    }
    layout->addWidget(label, 0, sizes.fixedHeight ? Qt::AlignVCenter : Qt::AlignTop);
    // The control's own width hint is ignored, so a long drop-down entry cannot widen its column.
    // The control takes the width left beside the label, but no less than 120 pixels.
    control->setSizePolicy(QSizePolicy::Ignored, control->sizePolicy().verticalPolicy());
    control->setMinimumWidth(120);
    // An empty alignment lets the control fill the row's full height, whereas AlignVCenter keeps
    // it at its own height in the middle.
    layout->addWidget(control, 1, sizes.fixedHeight ? Qt::AlignVCenter : Qt::Alignment());
    return row;
}

// Wraps one group of cells in a bordering container. The grid lays the cells out by their spans in
// the order given, and its layout takes them over as children.
QWidget *formPanel(const QList<QPair<QWidget *, widget::GridSpan>> &cells)
{
    auto *content = new QWidget;
    auto *grid = new widget::ResponsiveGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setGutters(16, 4);
    for (const auto &[cell, span] : cells)
        grid->addWidget(cell, span);
    auto *panel = new widget::SContentPrimaryContainer(content);
    panel->setObjectName(QStringLiteral("formPanel"));
    return panel;
}

// ---------------------------------------------------------------------------------------------

CustomerFormParts::CustomerFormParts(CustomerNotifier *notifier, QObject *parent)
    : QObject(parent)
    , m_notifier(notifier)
{}

void CustomerFormParts::refresh()
{
    // A refresher may register others (the custom fields panel builds its cells); index loop.
    for (std::size_t i = 0; i < m_refreshers.size(); ++i) {
        if (m_refreshers[i].owner) {
            // The function is copied before it runs, because a refresher that registers another
            // may make the list grow and move the entry being executed.
            const auto run = m_refreshers[i].run;
            run();
        }
    }
}

// Called before a form is built again, since the registered functions capture plain pointers to
// the old form's widgets.
void CustomerFormParts::clear()
{
    m_refreshers.clear();
}

void CustomerFormParts::addRefresher(QWidget *owner, std::function<void()> refresher)
{
    m_refreshers.push_back({owner, std::move(refresher)});
}

// Creates a label whose text is worked out on each refresh; until the first one it is empty.
// "before" is part of the default text handed to getFieldLabel, while "after" is appended to
// whatever comes back. Without a rule key getFieldLabel is not asked, so the label is the
// translated text, then "before", then "after".
FormFieldLabel *CustomerFormParts::label(const QString &iconName, const QString &textKey,
                                         const QString &ruleKey, const QString &before,
                                         const QString &after)
{
    auto *label = new FormFieldLabel(iconName, QString());
    // The object name uses the rule key when there is one, so two labels with the same caption but
    // different rules can be told apart.
    label->setObjectName(QStringLiteral("label_") + (ruleKey.isEmpty() ? textKey : ruleKey));
    CustomerNotifier *n = m_notifier;
    const QString base = Lang::txt(textKey) + before;
    addRefresher(label, [label, n, base, ruleKey, after] {
        const QString text = ruleKey.isEmpty() ? base : n->getFieldLabel(ruleKey, base);
        label->setText(text + after);
    });
    return label;
}

widget::STextInput *CustomerFormParts::text(widget::TextController *controller,
                                            const TextOptions &options)
{
    widget::STextInput::Options o;
    if (options.upperCase)
        o.inputFormatters = {new widget::UpperCaseTextFormatter};
    // Equal minimum and maximum fix the height: lines = 5 gives a five-line area that does not
    // grow with its text. For 1 the input's own defaults stay.
    if (options.lines > 1) {
        o.minLine = options.lines;
        o.maxLine = options.lines;
    }
    o.readOnly = options.readOnly;
    o.suffixIcon = options.suffixIcon;
    // Without notify the typed text still reaches the controller, but no sync pass runs for each
    // keystroke. Inputs that other parts of the form depend on need it set.
    if (options.notify) {
        QPointer<CustomerNotifier> n = m_notifier;
        o.onChange = [n](const QString &) {
            if (n)
                n->notifyListeners();
        };
    }
    auto *field = new widget::STextInput(controller, o);
    field->setObjectName(options.objectName);
    return field;
}

// Builds the e-mail input with a mark that shows whether it is empty, valid or invalid. The change
// handler computes the validity into the notifier, and the refresher turns it into an icon.
QWidget *CustomerFormParts::email()
{
    auto *mark = new QLabel;
    mark->setObjectName(QStringLiteral("emailMark"));
    mark->setFixedSize(22, 22);
    QPointer<CustomerNotifier> n = m_notifier;
    widget::STextInput::Options o;
    o.suffixIcon = mark;
    o.keyboardType = Qt::ImhEmailCharactersOnly;
    o.onChange = [n](const QString &text) {
        if (!n)
            return;
        const QString trimmed = text.trimmed();
        // Empty text leaves isEmailValid as it was. The refresher tests for emptiness first, so an
        // old validity result does not show on the mark.
        if (trimmed.isEmpty())
            return;
        // Must come before the notification, because the mark's refresher reads isEmailValid
        // during it.
        n->isEmailValid = CustomerNotifier::isValidEmail(trimmed);
        n->notifyListeners();
    };
    auto *field = new widget::STextInput(m_notifier->epostaController, o);
    field->setObjectName(QStringLiteral("eposta"));
    addRefresher(mark, [mark, n = m_notifier] {
        QString name;
        QColor color;
        if (n->epostaController->text().trimmed().isEmpty()) {
            name = QStringLiteral("mail");
            color = tmpl::getColors().onSurfaceVariant.isValid()
                        ? tmpl::getColors().onSurfaceVariant
                        : tmpl::getColors().onSurface;
        } else if (n->isEmailValid) {
            name = QStringLiteral("check_circle");
            color = QColor(0x2e, 0x7d, 0x32);
        } else {
            name = QStringLiteral("warning");
            color = QColor(0xd3, 0x2f, 0x2f);
        }
        // The "mark" property remembers which icon is drawn, so typing on in a valid address does
        // not draw the check mark again at each key. On the first pass the property is unset and
        // reads as empty, which differs from all three names, so the icon is drawn.
        if (mark->property("mark").toString() == name)
            return;
        mark->setProperty("mark", name);
        mark->setPixmap(tmpl::MaterialIcon::pixmap(name, color, 20, mark->devicePixelRatioF()));
    });
    // The mark follows the text itself too: emptying the field does not notify the form.
    connect(m_notifier->epostaController, &widget::TextController::textChanged, mark,
            [this] { refresh(); });
    return field;
}

QWidget *CustomerFormParts::phone(widget::TextController *controller, const QString &objectName)
{
    auto *field = new widget::PhoneInput(controller, core::AccountService::getContryCode());
    field->setObjectName(objectName);
    field->setLayoutDirection(Qt::LeftToRight);
    return field;
}

// Binds a drop-down to a pair of notifier members given as member pointers, for example gruplar
// with selectedGrup. The list and the choice are read from the notifier on every call, so a list
// loaded later is picked up by the next refresh.
QWidget *CustomerFormParts::stateDropDown(const QString &objectName,
                                          QList<core::ServerRecord> CustomerNotifier::*items,
                                          Record CustomerNotifier::*selected,
                                          const QString &captionKey, const QString &labelField,
                                          std::optional<QString> emptyLabel)
{
    CustomerNotifier *n = m_notifier;
    RecordDropDownSetup setup;
    setup.items = [n, items] { return n->*items; };
    setup.selected = [n, selected] { return n->*selected; };
    // An empty choice is stored as it is and so clears the member. This differs from
    // branchDropDown, which ignores it.
    setup.choose = [n, selected](std::optional<core::ServerRecord> record) {
        n->*selected = std::move(record);
    };
    setup.labelField = labelField;
    setup.captionKey = captionKey;
    setup.emptyLabel = std::move(emptyLabel);
    setup.objectName = objectName;
    return recordDropDown(std::move(setup));
}

// Builds a drop-down over the setup's getters and rebuilds its list only when the ids or the
// choice differ from what it shows. The handler passes a choice to setup.choose and notifies; the
// refresher compares the state with the remembered snapshot.
QWidget *CustomerFormParts::recordDropDown(RecordDropDownSetup setup)
{
    // What the drop-down shows now: its identifiers and its choice, compared on every refresh
    // so that an unchanged list is not built again under the user's pointer.
    struct Shown
    {
        QStringList ids;
        QString selected;
        bool inChoice = false;
    };
    // Shared by the change handler and the refresher, which both outlive this function and must
    // see each other's updates.
    auto shown = std::make_shared<Shown>();
    // The snapshot starts with the same items and choice the drop-down is created from, so the
    // first refresh finds no difference and does not rebuild it.
    shown->ids = formPartsRecordIds(setup.items());
    shown->selected = formPartsRecordId(setup.selected());

    widget::SParseDropDown::Options options;
    options.hepsiEkle = setup.emptyEntry;
    options.emptyLabel = setup.emptyLabel;
    options.selectedItem = setup.selected();
    QPointer<CustomerNotifier> n = m_notifier;
    const auto choose = setup.choose;
    const auto selectedNow = setup.selected;
    // The drop-down is not built again from inside its own choice; when the state did not take
    // the choice (a branch that cannot be left empty), it is shown again right afterwards.
    auto onChange = [n, choose, selectedNow, shown](std::optional<core::ServerRecord> record) {
        if (!n)
            return;
        // Covers the notification below: the sync pass it starts reaches this drop-down's
        // refresher, which returns early while the flag is set.
        shown->inChoice = true;
        // Recording the choice first means that, once the state has accepted it, later refreshes
        // find nothing to do.
        shown->selected = formPartsRecordId(record);
        choose(record);
        n->notifyListeners();
        shown->inChoice = false;
        // Say branch "7" is selected and the user picks the empty entry: the snapshot becomes "",
        // but choose leaves the state at "7". The snapshot is then set to a marker that differs
        // from "7", so the next refresh rebuilds the list and shows "7" again.
        if (formPartsRecordId(selectedNow()) != shown->selected) {
            shown->selected = QStringLiteral("\x01");
            // A zero timer fires once control is back in the event loop, when the drop-down's own
            // handler has returned. With the notifier as its context, the call is dropped if the
            // notifier is destroyed first.
            QTimer::singleShot(0, n, [n] {
                if (n)
                    n->notifyListeners();
            });
        }
    };
    auto *drop = new widget::SParseDropDown(setup.items(), setup.labelField, onChange, options);
    drop->setObjectName(setup.objectName);
    auto *frame = new widget::SInputDecoration(drop, Lang::txt(setup.captionKey), 120, 40);
    // Lets the frame shrink to 100 pixels and otherwise grow with its cell, while its height stays
    // fixed.
    frame->setMinimumWidth(100);
    frame->setMaximumWidth(QWIDGETSIZE_MAX);
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    addRefresher(frame, [drop, setup, shown] {
        if (shown->inChoice)
            return;
        const QList<core::ServerRecord> items = setup.items();
        const std::optional<core::ServerRecord> selected = setup.selected();
        const QStringList ids = formPartsRecordIds(items);
        const QString selectedId = formPartsRecordId(selected);
        // Just the ids and the selected id are compared, so a record whose caption changes under
        // the same id does not cause a rebuild.
        if (ids == shown->ids && selectedId == shown->selected)
            return;
        // The snapshot is updated before the rebuild, so a refresh triggered from within it finds
        // no difference and does not rebuild a second time.
        shown->ids = ids;
        shown->selected = selectedId;
        drop->rebuild(items, selected);
    });
    return frame;
}

// Two checkboxes act as an either-or choice over the single flag isWoman. Each handler ignores the
// checkbox's new value and writes its own fixed one, and the refreshers then set both boxes from
// the flag.
QWidget *CustomerFormParts::genderChoice()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("genderChoice"));
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    QPointer<CustomerNotifier> n = m_notifier;
    const auto add = [&](bool woman, const QString &iconName, const QColor &color,
                         const QString &key) {
        layout->addWidget(formPartsIcon(iconName, color, 22));
        widget::SCheckbox::Options options;
        options.label = Lang::txt(key);
        options.expandLabel = false;
        auto *check = new widget::SCheckbox(
            [n, woman](bool) {
                if (!n)
                    return;
                // Clicking the box that is already ticked writes the same value again, and the
                // refresher that follows ticks it once more, so the pair cannot end up with
                // neither box set.
                n->isWoman = woman;
                n->notifyListeners();
            },
            m_notifier->isWoman == woman, options);
        check->setObjectName(key);
        layout->addWidget(check);
        layout->addSpacing(12);
        addRefresher(check, [check, n, woman] { check->setValue(n->isWoman == woman); });
    };
    add(false, QStringLiteral("male"), QColor(0x1e, 0x88, 0xe5), QStringLiteral("erkek"));
    add(true, QStringLiteral("female"), QColor(0xe9, 0x1e, 0x63), QStringLiteral("kadin"));
    layout->addStretch();
    return box;
}

// Shows either a picker or the chosen member's name with a clear button, as two pages of a stack.
// Both buttons just change selectedReferans and notify; the refresher is the one place that
// switches pages, so a referrer set elsewhere in the state appears as well.
QWidget *CustomerFormParts::referrer()
{
    auto *host = new QWidget;
    host->setObjectName(QStringLiteral("referrer"));
    auto *stack = new QStackedWidget(host);
    auto *hostLayout = new QHBoxLayout(host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    hostLayout->addWidget(stack);
    QPointer<CustomerNotifier> n = m_notifier;

    // 0: nobody chosen
    auto *pickPage = new QWidget;
    auto *pickLayout = new QHBoxLayout(pickPage);
    pickLayout->setContentsMargins(0, 0, 0, 0);
    auto *face = new widget::SButtonContent(Lang::txt(QStringLiteral("secim_yap")),
                                            {.width = 150, .height = 44});
    auto *popup = new usersearch::UserSelectPopup(face, [n](const core::ServerRecord &user) {
        if (!n)
            return;
        n->selectedReferans = user;
        n->notifyListeners();
    });
    popup->setObjectName(QStringLiteral("referrerPick"));
    pickLayout->addWidget(popup);
    pickLayout->addStretch();
    stack->addWidget(pickPage);

    // 1: the chosen member
    auto *chosenPage = new QWidget;
    auto *chosenLayout = new QHBoxLayout(chosenPage);
    chosenLayout->setContentsMargins(0, 0, 0, 0);
    auto *name = new QLabel;
    name->setObjectName(QStringLiteral("referrerName"));
    // A member's name is shown as typed, never read as markup.
    name->setTextFormat(Qt::PlainText);
    chosenLayout->addWidget(name, 1);
    auto *clear = new widget::SIconButton(
        widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("close"))},
        [n](bool, const QString &) {
            if (!n)
                return;
            n->selectedReferans.reset();
            n->notifyListeners();
        },
        {.bgColor = QColor(0xd3, 0x2f, 0x2f), .iconColor = Qt::white, .hideBorder = true});
    clear->setObjectName(QStringLiteral("referrerClear"));
    chosenLayout->addWidget(clear);
    stack->addWidget(chosenPage);

    addRefresher(host, [stack, name, n = m_notifier] {
        if (n->selectedReferans) {
            // The name is set before its page is raised, so the page does not appear with the
            // previous member's name.
            name->setText(n->selectedReferans->get(QStringLiteral("nameSurname")).toString());
            stack->setCurrentIndex(1);
        } else {
            stack->setCurrentIndex(0);
        }
    });
    return host;
}

// Builds a panel whose cells are created inside its refresher, because the set of visible fields
// can change while the form stays the same. A text signature decides between building the cells
// again and merely refreshing their values.
QWidget *CustomerFormParts::customFieldsPanel()
{
    auto *content = new QWidget;
    auto *grid = new widget::ResponsiveGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setGutters(16, 4);
    auto *panel = new widget::SContentPrimaryContainer(content);
    panel->setObjectName(QStringLiteral("customFieldsPanel"));

    // The signature of what the cells are built over: the fields themselves and the text inputs
    // the state holds for them (a branch load replaces both).
    auto signature = std::make_shared<QString>(QStringLiteral("-"));
    auto cells = std::make_shared<QList<QPointer<CustomFieldCell>>>();
    CustomerNotifier *n = m_notifier;
    // The panel is empty until the first refresh pass. Cells are rebuilt in here while the
    // refresher list is being walked.
    addRefresher(panel, [panel, grid, signature, cells, n] {
        const QList<CustomField> fields = n->getVisibleCustomFields();
        QString now;
        for (const CustomField &field : fields) {
            now += QJsonDocument(field.toJson()).toJson(QJsonDocument::Compact);
            // The controller's address is part of the signature: when a key gets a new controller,
            // the text changes and the cells are built again instead of staying bound to the
            // replaced one. A key without a controller adds "0".
            now += QString::number(quintptr(n->customFieldControllers.value(field.fieldKey)));
        }
        // The signature starts as "-", which no computed text equals. With no fields the first
        // result is "", so it still differs, and the panel gets hidden; had it started empty, this
        // block would be skipped and the panel left as it was.
        if (now != *signature) {
            *signature = now;
            widget::clearLayout(grid);
            // Drops the pointers to the removed cells, so the loop below refreshes the new ones
            // alone.
            cells->clear();
            for (const CustomField &field : fields) {
                auto *cell = CustomFieldBuilder::buildCustomField(n, field);
                cells->append(cell);
                grid->addWidget(cell, mdSpan(6));
            }
            panel->setVisible(!fields.isEmpty());
        }
        // Runs on unchanged fields too, which is how a checkbox or drop-down value altered in the
        // state reaches its cell without a rebuild.
        for (const auto &cell : std::as_const(*cells)) {
            if (cell)
                cell->refresh();
        }
    });
    return panel;
}

QWidget *CustomerFormParts::assignmentBlock(const QString &iconName, const QString &headingKey,
                                            QWidget *control)
{
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The heading is translated once and has no refresher, unlike the labels made by label(), so
    // field rules do not alter it.
    auto *heading = new FormFieldLabel(iconName, Lang::txt(headingKey));
    heading->setFixedHeight(30);
    column->addWidget(heading);
    column->addWidget(control);
    return new widget::SContentPrimaryContainer(block);
}

QWidget *CustomerFormParts::cell(QWidget *label, QWidget *control, bool fixedHeight)
{
    return formRow(label, control, {.fixedHeight = fixedHeight});
}

// The choice is handed to pick instead of being written to selectedBranch here, so the caller
// decides what a branch change involves. recordDropDown checks the state right after pick returns,
// and if selectedBranch is not the picked branch by then, it schedules the list to be shown again
// from the state.
QWidget *CustomerFormParts::branchDropDown(bool emptyEntry,
                                           std::function<void(core::ServerRecord)> pick)
{
    CustomerNotifier *n = m_notifier;
    RecordDropDownSetup setup;
    setup.items = [n] { return n->branches; };
    setup.selected = [n] { return n->selectedBranch; };
    setup.choose = [pick](std::optional<core::ServerRecord> branch) {
        // The empty entry is ignored, so selectedBranch stays and recordDropDown goes back to
        // showing it.
        if (branch)
            pick(*branch);
    };
    setup.labelField = QStringLiteral("branchName");
    setup.captionKey = QStringLiteral("sube");
    setup.emptyEntry = emptyEntry;
    setup.emptyLabel = QStringLiteral("sube_secimi_yapin");
    setup.objectName = QStringLiteral("branchDropDown");
    return recordDropDown(setup);
}

// Uses the same either-or pattern as genderChoice, over isCompany. buildFieldLines reads that flag
// once per build, so the other account type's lines appear only after the form is rebuilt.
QWidget *CustomerFormParts::accountTypeChoice()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("accountTypeChoice"));
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    QPointer<CustomerNotifier> n = m_notifier;
    const auto add = [&](bool company, const QString &key) {
        widget::SCheckbox::Options options;
        options.label = Lang::txt(key);
        options.expandLabel = false;
        auto *check = new widget::SCheckbox(
            [n, company](bool) {
                if (!n)
                    return;
                n->isCompany = company;
                n->notifyListeners();
            },
            m_notifier->isCompany == company, options);
        check->setObjectName(key);
        layout->addWidget(check);
        layout->addSpacing(16);
        addRefresher(check, [check, n, company] { check->setValue(n->isCompany == company); });
    };
    add(false, QStringLiteral("bireysel"));
    add(true, QStringLiteral("kurumsal"));
    layout->addStretch();
    return box;
}

// Adds the form's lines from top to bottom, each as a panel of its own. The account type is read
// once at the start and selects the lines: a company gets tax and invoice inputs, a person gets
// gender, groups, referrer, custom fields and emergency contacts. The controls come from the other
// methods of this class, which register their refreshers as they are built, so the old ones must
// be cleared beforehand.
void CustomerFormParts::buildFieldLines(QVBoxLayout *fields, const FieldLines &lines)
{
    CustomerNotifier *n = m_notifier;
    const bool company = n->isCompany;
    const auto add = [fields](const QList<QPair<QWidget *, widget::GridSpan>> &cells) {
        fields->addWidget(formPanel(cells));
    };
    // Spans are counted in twelfths, so two cells of 6 share one row.
    const auto half = [this](QWidget *label, QWidget *control) {
        return qMakePair(cell(label, control), mdSpan(6));
    };
    // Text areas of several lines pass false for fixedHeight, which keeps the label at the top and
    // lets the control use its full height.
    const auto full = [this](QWidget *label, QWidget *control, bool fixedHeight = true) {
        return qMakePair(cell(label, control, fixedHeight), fullSpan());
    };
    // Name inputs notify on each change, while inputs made by plain do so only when asked.
    const auto upper = [this](widget::TextController *controller, const QString &name,
                              bool readOnly = false, QWidget *suffix = nullptr) {
        return text(controller, {.upperCase = true,
                                 .notify = true,
                                 .readOnly = readOnly,
                                 .suffixIcon = suffix,
                                 .objectName = name});
    };
    const auto plain = [this](widget::TextController *controller, const QString &name,
                              int lines = 1, bool notify = false) {
        return text(controller, {.lines = lines, .notify = notify, .objectName = name});
    };
    const auto listDrop = [this](const QString &name,
                                 QList<core::ServerRecord> CustomerNotifier::*items,
                                 Record CustomerNotifier::*selected, const QString &caption) {
        return stateDropDown(name, items, selected, caption);
    };

    // 1: branch (and account type)
    {
        QList<QPair<QWidget *, widget::GridSpan>> cells;
        // A single control takes the whole row, two share it. The first is taken to be the branch
        // and the next one the account type, so the order in firstLine matters.
        const bool pair = lines.firstLine.size() > 1;
        for (int i = 0; i < lines.firstLine.size(); ++i) {
            const bool branchCell = i == 0;
            auto *label = branchCell
                              ? this->label(QStringLiteral("store"), QStringLiteral("sube"), {}, {},
                                            QStringLiteral("*"))
                              : this->label(QStringLiteral("badge"), QStringLiteral("hesap_turu"),
                                            {}, {}, QStringLiteral("*"));
            cells.append(pair ? half(label, lines.firstLine[i]) : full(label, lines.firstLine[i]));
        }
        add(cells);
    }

    // 2: company name, or name and surname
    if (company) {
        add({full(label(QStringLiteral("business"), QStringLiteral("isletme_adi"),
                        QStringLiteral("companyName"), {}, QStringLiteral(" *")),
                  upper(n->companyNameController, QStringLiteral("companyName")))});
    } else {
        QWidget *lock = nullptr;
        // The lock makes the "ad" input read-only and puts an icon in it, while "soyad" stays
        // editable. The notice added further down takes a row of its own under both.
        if (lines.nameLocked) {
            lock = formPartsIcon(QStringLiteral("lock"), QColor(0xd3, 0x2f, 0x2f), 20);
            lock->setObjectName(QStringLiteral("nameLock"));
        }
        // The star is passed as "before" here and so belongs to the default text given to
        // getFieldLabel. For the company name and gender it is passed as "after" and is appended
        // whatever the rule returns.
        QList<QPair<QWidget *, widget::GridSpan>> cells{
            half(label(QStringLiteral("person"), QStringLiteral("ad"), QStringLiteral("ad"),
                       QStringLiteral(" *")),
                 upper(n->adController, QStringLiteral("ad"), lines.nameLocked, lock)),
            half(label(QStringLiteral("person"), QStringLiteral("soyad"), QStringLiteral("soyad"),
                       QStringLiteral(" *")),
                 upper(n->soyadController, QStringLiteral("soyad")))};
        if (lines.nameLocked) {
            auto *notice = new tmpl::SAlert(
                Lang::txt(QStringLiteral("kayittan_15_gun_sonra_isim_duzenlenemez")),
                tmpl::AlertType::warning);
            notice->setObjectName(QStringLiteral("nameLockNotice"));
            cells.append({notice, fullSpan()});
        }
        add(cells);
    }

    // 3: birthday and gender
    if (!company) {
        auto *birthday = widget::Input::birthdayInput(n->dogumTarihController);
        birthday->setObjectName(QStringLiteral("dogumTarih"));
        add({half(label(QStringLiteral("cake"), QStringLiteral("dogum_tarih"),
                        QStringLiteral("dogum_tarih")),
                  birthday),
             half(lines.editForm ? label(QStringLiteral("wc"), QStringLiteral("cinsiyet"),
                                         QStringLiteral("cinsiyet"), {}, QStringLiteral(" *"))
                                 : label(QStringLiteral("wc"), QStringLiteral("cinsiyet"), {}, {},
                                         QStringLiteral(" *")),
                  genderChoice())});
    }

    // For a verified admin the phone input is replaced by a notice, so the number can be read but
    // not edited here. The company layout passes false and therefore keeps the input. "lines" is
    // captured by reference, which holds because the lambda is called only within this method.
    const auto gsmControl = [this, n, &lines](bool allowAdminNotice) -> QWidget * {
        if (allowAdminNotice && lines.verifiedAdmin) {
            // The number is escaped before it is joined to the translated text, so a character
            // such as "<" cannot turn into markup where the notice reads rich text. It is read
            // once, when the form is built.
            auto *notice =
                new tmpl::SAlert(n->gsmNoController->text().toHtmlEscaped() + QStringLiteral(" ") +
                                     Lang::txt(QStringLiteral("dogrulanmis_admin")),
                                 tmpl::AlertType::warning);
            notice->setObjectName(QStringLiteral("verifiedAdminNotice"));
            return notice;
        }
        return phone(n->gsmNoController, QStringLiteral("gsmNo"));
    };

    // 4: national id and mobile number, or tax number and tax office
    if (company) {
        // The tax number is edited through vatandaslikNoController, the same controller the
        // personal layout uses for its identity number. A text typed in one layout is therefore
        // still held when the form is rebuilt for the other.
        add({half(label(QStringLiteral("fingerprint"), QStringLiteral("vergi_no"),
                        QStringLiteral("vergi_no")),
                  plain(n->vatandaslikNoController, QStringLiteral("vergiNo"), 1, true)),
             half(label(QStringLiteral("account_balance"), QStringLiteral("vergi_daire"),
                        QStringLiteral("vergi_daire")),
                  plain(n->vergiDaireController, QStringLiteral("vergiDaire"), 1, true))});
        // 5: invoice address
        add({full(label(QStringLiteral("receipt_long"), QStringLiteral("fatura_adresi"),
                        QStringLiteral("fatura_adresi")),
                  plain(n->faturaAdresController, QStringLiteral("faturaAdres"), 2, true), false)});
        // 6: mobile number beside the e-mail
        add({half(
                 label(QStringLiteral("phone"), QStringLiteral("gsm_no"), QStringLiteral("gsm_no")),
                 gsmControl(false)),
             half(label(QStringLiteral("mail"), QStringLiteral("eposta"), QStringLiteral("eposta")),
                  email())});
    } else {
        add({half(label(QStringLiteral("fingerprint"), QStringLiteral("vatandaslik_no"),
                        QStringLiteral("vatandaslik_no")),
                  plain(n->vatandaslikNoController, QStringLiteral("vatandaslikNo"), 1, true)),
             half(
                 label(QStringLiteral("phone"), QStringLiteral("gsm_no"), QStringLiteral("gsm_no")),
                 gsmControl(true))});
        // 6: the e-mail alone
        add({full(label(QStringLiteral("mail"), QStringLiteral("eposta"), QStringLiteral("eposta")),
                  email())});
        // 7: group and profession
        add({half(label(QStringLiteral("groups"), QStringLiteral("musteri_grubu"),
                        QStringLiteral("musteri_grubu")),
                  listDrop(QStringLiteral("grupDropDown"), &CustomerNotifier::gruplar,
                           &CustomerNotifier::selectedGrup, QStringLiteral("grup"))),
             half(label(QStringLiteral("work"), QStringLiteral("meslek"), QStringLiteral("meslek")),
                  listDrop(QStringLiteral("meslekDropDown"), &CustomerNotifier::meslekler,
                           &CustomerNotifier::selectedMeslek, QStringLiteral("meslek")))});
    }

    // 8: address
    add({full(label(QStringLiteral("location_on"),
                    company ? QStringLiteral("sevk_adresi") : QStringLiteral("adres"),
                    QStringLiteral("adres")),
              plain(n->adresController, QStringLiteral("adres"), 5), false)});

    // The custom fields panel is added straight to the column, because it already brings its own
    // container; going through add would nest one panel in another.
    if (!company) {
        // 9: sales channel and referrer, 5 and 7 of 12
        add({{cell(label(QStringLiteral("campaign"), QStringLiteral("satis_kanali"),
                         QStringLiteral("satis_kanali")),
                   listDrop(QStringLiteral("kanalDropDown"), &CustomerNotifier::kanallar,
                            &CustomerNotifier::selectedSatisKanali, QStringLiteral("kanal"))),
              mdSpan(5)},
             {cell(label(QStringLiteral("person_search"), QStringLiteral("referans"),
                         QStringLiteral("referans")),
                   referrer()),
              mdSpan(7)}});
        // 10: the club's own fields
        fields->addWidget(customFieldsPanel());
    }

    // 11, 12: description and detail
    add({full(
        label(QStringLiteral("notes"), QStringLiteral("aciklama"), QStringLiteral("aciklama")),
        plain(n->aciklamaController, QStringLiteral("aciklama"), 5), false)});
    // Like the description above, this input does not notify, so typing a long text runs no sync
    // pass per key. The text is still held by its controller.
    add({full(
        label(QStringLiteral("description"), QStringLiteral("detay"), QStringLiteral("detay")),
        plain(n->detayController, QStringLiteral("detay"), 5), false)});

    if (!company) {
        // 13: blood group and title
        add({half(label(QStringLiteral("bloodtype"), QStringLiteral("kan_grubu"),
                        QStringLiteral("kan_grubu")),
                  listDrop(QStringLiteral("kanGrubuDropDown"), &CustomerNotifier::kanGruplari,
                           &CustomerNotifier::selectedKanGrubu, QStringLiteral("kan_grubu"))),
             half(label(QStringLiteral("work"), QStringLiteral("unvan"), QStringLiteral("unvan")),
                  plain(n->unvanController, QStringLiteral("unvan")))});
        // 14, 15: emergency contacts
        add({half(label(QStringLiteral("emergency"), QStringLiteral("acil_1_yakini"),
                        QStringLiteral("acil_1_yakini")),
                  plain(n->yakini1AdiController, QStringLiteral("yakini1Adi"))),
             half(label(QStringLiteral("contact_phone"), QStringLiteral("acil_1_yakini_iletisim"),
                        QStringLiteral("acil_1_yakini_iletisim")),
                  phone(n->yakini1GsmController, QStringLiteral("yakini1Gsm")))});
        add({half(label(QStringLiteral("emergency"), QStringLiteral("acil_2_yakini"),
                        QStringLiteral("acil_2_yakini")),
                  plain(n->yakini2AdiController, QStringLiteral("yakini2Adi"))),
             half(label(QStringLiteral("contact_phone"), QStringLiteral("acil_2_yakini_iletisim"),
                        QStringLiteral("acil_2_yakini_iletisim")),
                  phone(n->yakini2GsmController, QStringLiteral("yakini2Gsm")))});
    }

    // 16: registry number, contract number, connection id
    const auto numberCell = [&](const QString &icon, const QString &key,
                                widget::TextController *controller, const QString &name) {
        // The key serves as both the caption and the rule key, so a field rule can rename these
        // labels.
        return cell(label(icon, key, key), plain(controller, name));
    };
    // In the edit form three cells of 4 fill one row of 12; otherwise each takes a full row.
    const widget::GridSpan lastSpan = lines.editForm ? mdSpan(4) : fullSpan();
    add({{numberCell(QStringLiteral("tag"), QStringLiteral("sicil_id"), n->sicilNoController,
                     QStringLiteral("sicilNo")),
          lastSpan},
         {numberCell(QStringLiteral("description"), QStringLiteral("sozlesme_no"),
                     n->sozlesmeNoController, QStringLiteral("sozlesmeNo")),
          lastSpan},
         {numberCell(QStringLiteral("link"), QStringLiteral("baglanti_id"), n->baglantiIdController,
                     QStringLiteral("baglantiId")),
          lastSpan}});
}

// ---------------------------------------------------------------------------------------------

CustomerFormContent::CustomerFormContent(CustomerNotifier *notifier, QString saveTextKey,
                                         QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_parts(new CustomerFormParts(notifier, this))
    , m_stack(new QStackedWidget(this))
{
    // The constructor sets up the frame: a spinner page, and a form page with an error slot, a
    // scroll area and a save button. No form is built here; buildForm first runs from sync,
    // through rebuild.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    m_spinnerPage = new QWidget;
    m_spinnerPage->setObjectName(QStringLiteral("formSpinner"));
    auto *spinnerLayout = new QVBoxLayout(m_spinnerPage);
    spinnerLayout->addWidget(new widget::BusySpinner(48), 0, Qt::AlignCenter);
    m_stack->addWidget(m_spinnerPage);

    m_formPage = new QWidget;
    auto *formLayout = new QVBoxLayout(m_formPage);
    formLayout->setContentsMargins(0, 0, 0, 8);
    formLayout->setSpacing(8);
    auto *errorHost = new QVBoxLayout;
    formLayout->addLayout(errorHost);
    // The slot gets a layout of its own above the scroll area, so an error can stand over a
    // visible form or take its place.
    m_error = std::make_unique<LoadErrorSlot>(errorHost, [this] { retry(); });
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // With the widget resizable and no horizontal bar, the form is laid out to the visible width
    // and scrolls just vertically.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    formLayout->addWidget(m_scroll, 1);
    m_save = new widget::SButton(Lang::txt(saveTextKey),
                                 {.onTab = [this] { save(); }, .width = widget::SButton::fill});
    m_save->setObjectName(QStringLiteral("saveButton"));
    auto *saveRow = new QHBoxLayout;
    saveRow->setContentsMargins(8, 0, 8, 0);
    saveRow->addWidget(m_save);
    formLayout->addLayout(saveRow);
    m_stack->addWidget(m_formPage);
    m_stack->setCurrentWidget(m_spinnerPage);

    // sync is not called here, so the spinner stays up until the first notification or a direct
    // call to sync. The connection ends when either object is destroyed.
    connect(notifier, &core::ChangeNotifier::changed, this, &CustomerFormContent::sync);
}

bool CustomerFormContent::isShowingSpinner() const
{
    return m_stack->currentWidget() == m_spinnerPage;
}

// Brings the page in line with the notifier's state: spinner while loading, otherwise the error,
// the form and the save button as they apply. The order inside a pass matters, since a rebuild
// makes labels without text and the refresh after it fills them in.
void CustomerFormContent::sync()
{
    // A refresher that notifies (or a notification from inside a control's own handler) comes
    // back here; it is served once the current pass ends.
    if (m_syncing) {
        // Several nested requests collapse into one extra pass, because they set a flag and are
        // not counted.
        m_syncAgain = true;
        return;
    }
    m_syncing = true;
    do {
        m_syncAgain = false;
        if (m_notifier->isLoading()) {
            m_stack->setCurrentWidget(m_spinnerPage);
            // In a do-while loop, continue jumps to the condition, so a request noted meanwhile is
            // still served. A form built earlier is kept behind the spinner and can be reused if
            // its key is unchanged.
            continue;
        }
        const QString error = loadError();
        // An error that replaces the form gets stretch 1 and fills the space of the hidden scroll
        // area. One shown above the form gets 0 and takes just the height it needs.
        m_error->show(error, errorReplacesForm() ? 1 : 0);
        // Without an error the form is shown. With one, it is shown only if errorReplacesForm is
        // false, and then both are visible.
        const bool formShown = error.isEmpty() || !errorReplacesForm();
        const QString key = shapeKey();
        // Built when there is no form yet or when the shape key changed. Other state changes keep
        // the widgets, and with them the focus and scroll position, and go through refresh alone.
        if (formShown && (!m_built || key != m_key))
            rebuild(key);
        m_scroll->setVisible(formShown);
        if (formShown)
            m_parts->refresh();
        // Any load error hides the save button, even when the form stays visible below the error.
        m_save->setVisible(error.isEmpty() && canSave());
        m_stack->setCurrentWidget(m_formPage);
    } while (m_syncAgain);
    m_syncing = false;
}

void CustomerFormContent::rebuild(const QString &key)
{
    m_key = key;
    m_built = true;
    ++m_builds;
    // Must happen before the old form goes, because its refreshers point to widgets that are about
    // to be deleted, and before buildForm, which registers the new ones.
    m_parts->clear();
    // takeWidget hands ownership back to this class. The deletion is deferred because a rebuild
    // can start inside a handler of the old form, such as an account type checkbox that notifies;
    // deleting at once would destroy that control while its handler is still running.
    if (QWidget *old = m_scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    m_form = new QWidget;
    m_form->setObjectName(QStringLiteral("customerForm"));
    auto *grid = new widget::ResponsiveGridLayout(m_form);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setGutters(8, 8);
    auto *fieldsColumn = new QWidget;
    auto *fields = new QVBoxLayout(fieldsColumn);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(8);
    auto *assignmentColumn = new QWidget;
    assignmentColumn->setObjectName(QStringLiteral("assignmentColumn"));
    auto *assignments = new QVBoxLayout(assignmentColumn);
    assignments->setContentsMargins(0, 0, 0, 0);
    assignments->setSpacing(8);
    // Fills the two columns and registers the refreshers. The columns have no parent yet; the grid
    // takes them over below.
    buildForm(fields, assignments);
    fields->addStretch();
    assignments->addStretch();
    // The stretch just added counts as one item, so an empty assignment column has a count of 1
    // and one block makes it 2. With blocks the columns split the row 9 to 3, without them the
    // fields take all of it.
    if (assignments->count() > 1) {
        grid->addWidget(fieldsColumn, mdSpan(9));
        grid->addWidget(assignmentColumn, mdSpan(3));
    } else {
        grid->addWidget(fieldsColumn, fullSpan());
        // The unused column was never put in a layout and has no parent, so nothing else would
        // delete it.
        assignmentColumn->deleteLater();
    }
    // Set last, so the scroll area receives a complete form; it also becomes the owner of the
    // form.
    m_scroll->setWidget(m_form);
}

LoadErrorSlot::LoadErrorSlot(QVBoxLayout *host, std::function<void()> retry)
    : m_host(host)
    , m_retryAction(std::move(retry))
{}

// Shows one error view with a retry button, or removes it when the message is empty. sync calls
// this on each pass that is not loading, so a repeated message must not create a new view.
void LoadErrorSlot::show(const QString &message, int stretch)
{
    // Nothing changes when the message is the same and its view still exists, or when both old and
    // new messages are empty. A repeated message whose view is gone is built again. The stretch is
    // not compared, so it takes effect when a view is created.
    if (message == m_shown && (message.isEmpty() || m_view))
        return;
    m_shown = message;
    widget::retireWidget(m_view);
    m_view = nullptr;
    m_retry = nullptr;
    if (message.isEmpty())
        return;
    // The button's handler holds its own copy of the action, so it does not read this slot's
    // members when clicked, even if the retry replaces the view.
    const std::function<void()> retry = m_retryAction;
    auto *retryButton = new widget::SButton(Lang::txt(QStringLiteral("tekrar_dene")),
                                            {.onTab = [retry] { retry(); }});
    retryButton->setObjectName(QStringLiteral("retryButton"));
    // The message is wrapped in a failed result because that is the form in which the error widget
    // takes its text.
    auto *view = new shell::ApiErrorWidget(core::RestResult::failure(message), retryButton);
    view->setObjectName(QStringLiteral("loadErrorView"));
    m_view = view;
    m_retry = retryButton;
    m_host->addWidget(view, stretch);
}
} // namespace musteri
