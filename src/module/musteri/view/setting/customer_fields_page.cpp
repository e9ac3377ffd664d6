/*
 * Manages which customer fields are required and which custom fields exist, for one branch or for
 * all. loadData() fills m_rules and m_customFields from one reply, and rebuild() recreates both
 * tabs from them. Changes are not applied locally: changeRule(), setFieldActive() and
 * deleteCustomField() send through applyChange(), which reloads whatever the answer. The dialog
 * gathers and checks a draft, which saveFromDialog() turns into a field and sends; a refusal
 * leaves the dialog open. Replies are matched by the generation from m_loads, so only the latest
 * load is shown.
 */
#include "module/musteri/view/setting/customer_fields_page.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/musteri/api/musteri_provider.h"
#include "module/musteri/notifier/customer_bodies.h"
#include "module/musteri/view/page/customer_pages.h"
#include "module/musteri/view/widget/custom_field_builder.h"
#include "module/musteri/view/widget/customer_form_parts.h"
#include "page/awaited_save.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/display/busy_bar.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcMusteriFields, "stravon.musteri.fields")

namespace musteri {

using core::Lang;
using core::RestResult;
using core::ServerRecord;

namespace {

constexpr int kFieldsToastMs = 2500;
const QColor kFieldsGrey(0x75, 0x75, 0x75);
const QColor kFieldsBlue(0x19, 0x76, 0xd2);
const QColor kFieldsOrange(0xef, 0x6c, 0x00);

QLabel *fieldsIcon(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // The parent's device pixel ratio lets the pixmap fit a high-density screen, so parent must
    // not be null.
    label->setPixmap(tmpl::MaterialIcon::pixmap(name, color, size, parent->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

QPushButton *fieldsButton(const QString &text, const QColor &background, const QColor &color,
                          QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(38);
    // The style sheet replaces the native look, so the disabled state needs its own rule; without
    // it the save button would look the same while a save is under way.
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;"
                       "padding:6px 16px;font-weight:600;}"
                       "QPushButton:disabled{background:#bdbdbd;color:#f5f5f5;}")
            .arg(background.name(QColor::HexArgb), color.name(QColor::HexArgb)));
    return button;
}

QLabel *fieldsMarker(const QString &text, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The fill is the text colour at 12 % opacity. It has to be written as HexArgb, because the
    // plain name() drops the alpha and would give a solid block hiding the text.
    QColor fill = color;
    fill.setAlphaF(0.12);
    label->setStyleSheet(QStringLiteral("color:%1;background:%2;border-radius:6px;"
                                        "padding:2px 8px;font-size:11px;font-weight:600;")
                             .arg(color.name(), fill.name(QColor::HexArgb)));
    return label;
}

// A card frame on the page's surface.
QFrame *fieldsCard(const QString &objectName, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *card = new QFrame(parent);
    card->setObjectName(objectName);
    card->setAttribute(Qt::WA_StyledBackground);
    QColor border = colors.outlineOrFallback();
    border.setAlphaF(0.3);
    // The "#name" selector keeps the border and background on the card itself; a rule without a
    // selector would pass them on to the child widgets. The object name therefore has to match the
    // one set above.
    card->setStyleSheet(QStringLiteral("#%1{background:%2;border:1px solid %3;border-radius:10px;}")
                            .arg(objectName, colors.surface.name(), border.name(QColor::HexArgb)));
    return card;
}

// Stores a blank text as "none", so an optional value never becomes an empty string: "  x " gives
// "x", and "   " gives nullopt. The out pointer must not be null.
QString fieldsTrimmedOrNone(const QString &text, std::optional<QString> *out)
{
    const QString trimmed = text.trimmed();
    *out = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    return trimmed;
}

// A message of only spaces counts as missing and gives way to the general failure text, so the
// user does not see an empty notice. Any other message is returned as it came, untrimmed.
QString fieldsFailure(const RestResult &result)
{
    const QString message = result.messageOr(QString());
    return message.trimmed().isEmpty() ? Lang::txt(QStringLiteral("islem_basarisiz_oldu"))
                                       : message;
}

void fieldsWarn(const QString &text)
{
    qCWarning(lcMusteriFields).noquote() << text;
}

// Data typed in another script keeps to the page's reading direction: a Latin label sits at the
// start of a right-to-left card too.
void fieldsAlignStart(QLabel *label)
{
    // AlignAbsolute stops Qt from mirroring the side once more: under right-to-left a plain
    // AlignRight would be turned into left.
    label->setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute |
                        (QGuiApplication::isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
}

// The all-branches entry is what "no branch" means here: show it rather than the empty hint.
void fieldsShowAllEntry(widget::SParseDropDown *choice, bool hasSelection)
{
    // Relies on the all-branches entry being the first in the list. Nothing happens when a branch
    // is chosen or the list has no entries.
    if (!hasSelection && choice->button() && choice->button()->count() > 0)
        choice->button()->setCurrentIndex(0);
}

// Runs a change whose outcome the caller has no use for (a card's control).
QCoro::Task<> fieldsRun(QCoro::Task<bool> change)
{
    // Turns a task with a result into one without. The task is taken by value, so it lives in this
    // coroutine's frame until the change has ended.
    co_await std::move(change);
}

} // namespace

QString customFieldTypeLabelKey(CustomFieldType type)
{
    // There is no default case, so a compiler can warn when a new type lacks a label. A value
    // outside the enum, possible through the casts from int, ends at the text label below.
    switch (type) {
    case CustomFieldType::text:
        return QStringLiteral("metin");
    case CustomFieldType::number:
        return QStringLiteral("sayi");
    case CustomFieldType::dropdown:
        return QStringLiteral("acilir_liste");
    case CustomFieldType::checkbox:
        return QStringLiteral("onay_kutusu");
    case CustomFieldType::date:
        return QStringLiteral("tarih");
    case CustomFieldType::phone:
        return QStringLiteral("telefon");
    case CustomFieldType::email:
        return QStringLiteral("eposta");
    }
    return QStringLiteral("metin");
}

// ---- switch -----------------------------------------------------------------------------------

FieldActiveSwitch::FieldActiveSwitch(bool on, std::function<void(bool)> onToggle, QWidget *parent)
    : QAbstractButton(parent)
    , m_on(on)
{
    setCursor(Qt::PointingHandCursor);
    setCheckable(false);
    setAccessibleName(Lang::txt(on ? QStringLiteral("aktif") : QStringLiteral("pasif")));
    // A click reports the opposite state but leaves m_on alone, and the button is not checkable,
    // so it does not flip by itself. The new position arrives with the card that is rebuilt after
    // the reload; a refused change thus shows the old state.
    connect(this, &QAbstractButton::clicked, this, [this, onToggle] {
        if (onToggle)
            onToggle(!m_on);
    });
}

QSize FieldActiveSwitch::sizeHint() const
{
    return QSize(44, 26);
}

void FieldActiveSwitch::paintEvent(QPaintEvent *)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At the hinted size of 44 by 26 the track is 40 by 18 with a corner radius of 9, so its ends
    // are half circles.
    const QRectF track = QRectF(rect()).adjusted(2, 4, -2, -4);
    QColor trackColor = m_on ? colors.primary : QColor(0xbd, 0xbd, 0xbd);
    if (!m_on)
        trackColor.setAlphaF(0.8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // The knob is taller than the track: at a height of 26 it is 22 across, drawn from y = 2.
    const qreal knob = height() - 4;
    // The knob sits at the end for "on", mirrored under right-to-left.
    const bool atEnd = m_on != isRightToLeft();
    // With a width of 44 and a knob of 22, x is 20 at the right and 2 at the left. Under
    // right-to-left, "on" makes atEnd false, so the knob goes to the left, which is the end in
    // that direction.
    const qreal x = atEnd ? width() - knob - 2 : 2;
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
    painter.drawEllipse(QRectF(x, 2, knob, knob));
}

// ---- dialog -----------------------------------------------------------------------------------

CustomFieldFormDialog::CustomFieldFormDialog(QWidget *window, std::optional<CustomField> field,
                                             std::optional<ServerRecord> pageBranch,
                                             QList<ServerRecord> branches, SaveCallback onSave)
    : core::OverlayDialog(window, true)
    , m_field(std::move(field))
    , m_branches(std::move(branches))
    , m_onSave(std::move(onSave))
    , m_key(new widget::TextController({}, this))
    , m_label(new widget::TextController({}, this))
    , m_placeholder(new widget::TextController({}, this))
    , m_regex(new widget::TextController({}, this))
    , m_message(new widget::TextController({}, this))
    , m_optionValue(new widget::TextController({}, this))
    , m_optionLabel(new widget::TextController({}, this))
{
    setObjectName(QStringLiteral("customFieldDialog"));
    // Editing copies the field into the controls and members, so nothing typed touches the
    // original until it is saved. The page's branch plays no part here: a field without a branch
    // opens as one for all branches.
    if (m_field) {
        const CustomField &edited = *m_field;
        m_key->setText(edited.fieldKey);
        m_label->setText(edited.fieldLabel);
        m_placeholder->setText(edited.placeholder.value_or(QString()));
        m_regex->setText(edited.validationRegex.value_or(QString()));
        m_message->setText(edited.validationMessage.value_or(QString()));
        m_type = edited.type;
        m_required = edited.isRequired;
        m_showForIndividual = edited.showForIndividual;
        m_showForCompany = edited.showForCompany;
        m_options = edited.options.value_or(QList<CustomFieldOption>());
        if (edited.branchId) {
            for (const ServerRecord &branch : std::as_const(m_branches)) {
                // Branches are matched by id, since the field holds only the id and the drop-down
                // needs a record.
                if (widget::parseRecordId(branch) == *edited.branchId) {
                    m_branch = branch;
                    break;
                }
            }
            // A branch this user's list does not hold stays the field's branch: it is offered
            // under its own name (or as unknown) and chosen, so saving keeps it unless the
            // user picks another branch or all branches.
            if (!m_branch) {
                ServerRecord unseen(QStringLiteral("Branch"));
                unseen.set(QStringLiteral("objectId"), *edited.branchId);
                const QString name = edited.branchName.value_or(QString()).trimmed();
                unseen.set(QStringLiteral("branchName"),
                           name.isEmpty() ? Lang::txt(QStringLiteral("bilinmeyen_sube")) : name);
                // Added to the dialog's own list as well, so the drop-down holds an entry for the
                // selected record.
                m_branches.append(unseen);
                m_branch = unseen;
            }
        }
    } else {
        // A new field starts on the branch the page is showing; no branch there means all
        // branches.
        m_branch = std::move(pageBranch);
    }
    // Comes last, because the controls take their initial state from the members set above.
    buildContent();
}

CustomFieldFormDialog::~CustomFieldFormDialog() = default;

void CustomFieldFormDialog::buildContent()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QWidget *window = parentWidget();
    const int windowWidth = window ? window->width() : 900;
    const int windowHeight = window ? window->height() : 700;
    // Four fifths of the window's width, but at least 300; the height leaves 48 free and stays
    // between 320 and 860. A window of 1200 by 800 gives 960 by 752, and one of 350 by 340 gives
    // 300 by 320. Without a window, 900 by 700 is assumed.
    const int width = std::max(300, windowWidth * 4 / 5);
    const int height = std::max(320, std::min(860, windowHeight - 48));
    setCardMaximumSize(QSize(width, height));
    card()->setFixedSize(width, height);

    auto *header = new QWidget(card());
    header->setObjectName(QStringLiteral("customFieldDialogHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#customFieldDialogHeader{background:%1;"
                                         "border-top-left-radius:16px;"
                                         "border-top-right-radius:16px;}")
                              .arg(colors.primary.name()));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(20, 12, 12, 12);
    auto *title = new QLabel(
        Lang::txt(m_field ? QStringLiteral("alan_duzenle") : QStringLiteral("yeni_alan_ekle")),
        header);
    title->setObjectName(QStringLiteral("customFieldDialogTitle"));
    title->setStyleSheet(
        QStringLiteral("color:%1;font-size:18px;font-weight:700;").arg(colors.onPrimary.name()));
    headerRow->addWidget(title, 1);
    cardLayout()->addWidget(header);

    auto *scroll = new QScrollArea(card());
    scroll->setObjectName(QStringLiteral("customFieldDialogScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("customFieldDialogBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);

    const auto caption = [&](const QString &key) {
        auto *label = new QLabel(Lang::txt(key), body);
        label->setStyleSheet(
            QStringLiteral("font-weight:600;color:%1;").arg(colors.onSurface.name()));
        column->addWidget(label);
    };

    // 1–2: the branch and its scope note.
    caption(QStringLiteral("gecerli_olacagi_sube"));
    widget::SParseDropDown::Options branchOptions;
    branchOptions.selectedItem = m_branch;
    branchOptions.useBorder = true;
    branchOptions.emptyLabel = QStringLiteral("tum_subeler");
    // The drop-down's callback goes through this guarded pointer, so a choice reported after the
    // dialog has gone does nothing.
    QPointer<CustomFieldFormDialog> self = this;
    m_branchChoice = new widget::SParseDropDown(
        m_branches, QStringLiteral("branchName"),
        [self](std::optional<ServerRecord> branch) {
            if (self)
                self->selectBranch(std::move(branch));
        },
        branchOptions, body);
    m_branchChoice->setObjectName(QStringLiteral("customFieldBranch"));
    fieldsShowAllEntry(m_branchChoice, m_branch.has_value());
    column->addWidget(m_branchChoice);
    m_scopeBox = new QWidget(body);
    m_scopeBox->setObjectName(QStringLiteral("customFieldScope"));
    m_scopeBox->setAttribute(Qt::WA_StyledBackground);
    auto *scopeRow = new QHBoxLayout(m_scopeBox);
    scopeRow->setContentsMargins(12, 8, 12, 8);
    scopeRow->setSpacing(8);
    m_scopeIcon = new QLabel(m_scopeBox);
    m_scopeIcon->setFixedSize(20, 20);
    scopeRow->addWidget(m_scopeIcon, 0, Qt::AlignTop);
    m_scopeText = new QLabel(m_scopeBox);
    m_scopeText->setObjectName(QStringLiteral("customFieldScopeText"));
    m_scopeText->setWordWrap(true);
    scopeRow->addWidget(m_scopeText, 1);
    column->addWidget(m_scopeBox);
    // Needs the box, the icon and the text label, so it can only run once all three exist.
    refreshScopeNote();

    // 3–4: key (fixed once the field exists) and label.
    caption(QStringLiteral("alan_anahtari"));
    widget::STextInput::Options keyOptions;
    keyOptions.hintText = QStringLiteral("ornek_alan_adi");
    // The key of an existing field cannot be typed over, and draft() takes it from the field as
    // well, so the two agree.
    keyOptions.enabled = !m_field.has_value();
    keyOptions.readOnly = m_field.has_value();
    m_keyInput = new widget::STextInput(m_key, keyOptions, body);
    m_keyInput->setObjectName(QStringLiteral("customFieldKey"));
    column->addWidget(m_keyInput);
    caption(QStringLiteral("alan_etiketi"));
    widget::STextInput::Options labelOptions;
    labelOptions.hintText = QStringLiteral("ekranda_gorunecek_isim");
    auto *labelInput = new widget::STextInput(m_label, labelOptions, body);
    labelInput->setObjectName(QStringLiteral("customFieldLabel"));
    column->addWidget(labelInput);

    // 5: the type, each with its icon.
    caption(QStringLiteral("alan_tipi"));
    // The toolkit's drop-down face (it mirrors cleanly under right-to-left); the list shows
    // each type with its icon.
    auto *typeBox = new widget::DropDownButton(body);
    typeBox->setUseBorder(true);
    typeBox->setHorizontalInset(12);
    m_typeBox = typeBox;
    m_typeBox->setObjectName(QStringLiteral("customFieldType"));
    m_typeBox->setMinimumHeight(44);
    m_typeBox->setIconSize(QSize(20, 20));
    // Each entry carries its type as item data. Selection goes through findData() and itemData(),
    // so the order of the list has no meaning and may change.
    for (CustomFieldType type : allCustomFieldTypes())
        m_typeBox->addItem(
            tmpl::MaterialIcon::icon(CustomFieldBuilder::iconName(type), colors.primary, 20),
            Lang::txt(customFieldTypeLabelKey(type)), int(type));
    m_typeBox->setCurrentIndex(m_typeBox->findData(int(m_type)));
    // activated fires for a user's choice but not for setCurrentIndex(), so selectType() can set
    // the index without calling itself again.
    connect(m_typeBox, &QComboBox::activated, this,
            [this](int index) { selectType(CustomFieldType(m_typeBox->itemData(index).toInt())); });
    column->addWidget(m_typeBox);

    // 6: the three flags.
    const auto flagBox = [&](const QString &key, bool value, std::function<void(bool)> apply,
                             const QString &name) {
        widget::SCheckbox::Options options;
        options.label = Lang::txt(key);
        auto *box = new widget::SCheckbox(std::move(apply), value, options, body);
        box->setObjectName(name);
        column->addWidget(box);
        return box;
    };
    m_requiredBox = flagBox(
        QStringLiteral("zorunlu"), m_required, [this](bool on) { setRequired(on); },
        QStringLiteral("customFieldRequired"));
    m_individualBox = flagBox(
        QStringLiteral("bireysel_icin_goster"), m_showForIndividual,
        [this](bool on) { setShowForIndividual(on); }, QStringLiteral("customFieldIndividual"));
    m_companyBox = flagBox(
        QStringLiteral("kurumsal_icin_goster"), m_showForCompany,
        [this](bool on) { setShowForCompany(on); }, QStringLiteral("customFieldCompany"));

    // 7–9: hint, pattern and its message.
    caption(QStringLiteral("yardimci_metin"));
    widget::STextInput::Options placeholderOptions;
    placeholderOptions.hintText = QStringLiteral("yardimci_metin");
    column->addWidget(new widget::STextInput(m_placeholder, placeholderOptions, body));
    caption(QStringLiteral("dogrulama_deseni"));
    // The sample pattern is shown as it is, in every language.
    widget::STextInput::Options regexOptions;
    widget::InputDecoration regexDecoration = widget::STextInput::themeDecoration(regexOptions);
    regexDecoration.hintText = QStringLiteral("^[0-9]{11}$");
    regexOptions.inputDecoration = regexDecoration;
    auto *regexInput = new widget::STextInput(m_regex, regexOptions, body);
    regexInput->setObjectName(QStringLiteral("customFieldRegex"));
    column->addWidget(regexInput);
    caption(QStringLiteral("hata_mesaji"));
    widget::STextInput::Options messageOptions;
    messageOptions.hintText = QStringLiteral("hata_mesaji");
    column->addWidget(new widget::STextInput(m_message, messageOptions, body));

    // 10: the drop-down's options.
    m_optionsSection = new QWidget(body);
    // The section is built for every type, and refreshOptions() shows it for the drop-down type
    // only; changing the type then needs no rebuild of the form.
    m_optionsSection->setObjectName(QStringLiteral("customFieldOptions"));
    auto *options = new QVBoxLayout(m_optionsSection);
    options->setContentsMargins(0, 4, 0, 0);
    options->setSpacing(8);
    auto *divider = new QFrame(m_optionsSection);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color:%1;").arg(colors.outlineOrFallback().name()));
    options->addWidget(divider);
    auto *optionsTitle =
        new QLabel(Lang::txt(QStringLiteral("dropdown_secenekleri")), m_optionsSection);
    optionsTitle->setStyleSheet(QStringLiteral("font-size:15px;font-weight:700;"));
    options->addWidget(optionsTitle);
    auto *addRow = new QHBoxLayout;
    widget::STextInput::Options valueOptions;
    valueOptions.hintText = QStringLiteral("value");
    auto *valueInput = new widget::STextInput(m_optionValue, valueOptions, m_optionsSection);
    valueInput->setObjectName(QStringLiteral("customFieldOptionValue"));
    addRow->addWidget(valueInput, 1);
    widget::STextInput::Options optionLabelOptions;
    widget::InputDecoration optionLabelDecoration =
        widget::STextInput::themeDecoration(optionLabelOptions);
    optionLabelDecoration.hintText = QStringLiteral("Label");
    optionLabelOptions.inputDecoration = optionLabelDecoration;
    auto *optionLabelInput =
        new widget::STextInput(m_optionLabel, optionLabelOptions, m_optionsSection);
    optionLabelInput->setObjectName(QStringLiteral("customFieldOptionLabel"));
    addRow->addWidget(optionLabelInput, 1);
    auto *addOptionButton = new QToolButton(m_optionsSection);
    addOptionButton->setObjectName(QStringLiteral("customFieldAddOption"));
    addOptionButton->setAutoRaise(true);
    addOptionButton->setCursor(Qt::PointingHandCursor);
    addOptionButton->setIconSize(QSize(30, 30));
    addOptionButton->setIcon(
        tmpl::MaterialIcon::icon(QStringLiteral("add_circle"), tmpl::Template::colorGreen(), 30));
    connect(addOptionButton, &QToolButton::clicked, this, &CustomFieldFormDialog::addOption);
    addRow->addWidget(addOptionButton);
    options->addLayout(addRow);
    m_optionsTitle = new QLabel(Lang::txt(QStringLiteral("eklenen_secenekler")), m_optionsSection);
    m_optionsTitle->setStyleSheet(QStringLiteral("font-size:13px;font-weight:600;"));
    options->addWidget(m_optionsTitle);
    m_optionCards = new QVBoxLayout;
    m_optionCards->setSpacing(6);
    options->addLayout(m_optionCards);
    column->addWidget(m_optionsSection);
    column->addStretch(1);
    // setWidget() takes ownership of body, which was created without a parent. It is called after
    // the layout is filled, since the scroll area expects the widget to have its layout by then.
    scroll->setWidget(body);
    cardLayout()->addWidget(scroll, 1);
    // Has to follow the creation of m_optionsTitle and m_optionCards, both of which it uses. It
    // draws the options of an edited field and sets the section's first visibility.
    refreshOptions();

    // The message line and the buttons stay under the scrolling form.
    auto *footer = new QWidget(card());
    auto *footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(20, 8, 20, 16);
    footerColumn->setSpacing(8);
    m_errorLine = new QLabel(footer);
    m_errorLine->setObjectName(QStringLiteral("customFieldError"));
    m_errorLine->setWordWrap(true);
    m_errorLine->setStyleSheet(
        QStringLiteral("color:%1;font-weight:600;").arg(tmpl::Template::colorRed().name()));
    // Hidden until showError() needs it; each new save attempt that passes the checks hides it
    // again.
    m_errorLine->hide();
    footerColumn->addWidget(m_errorLine);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancelButton = fieldsButton(Lang::txt(QStringLiteral("iptal")), QColor(0xee, 0xee, 0xee),
                                  QColor(0x42, 0x42, 0x42), footer);
    m_cancelButton->setObjectName(QStringLiteral("customFieldCancel"));
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancelButton);
    m_saveButton =
        fieldsButton(Lang::txt(QStringLiteral("kaydet")), colors.primary, colors.onPrimary, footer);
    m_saveButton->setObjectName(QStringLiteral("customFieldSave"));
    // A click handler cannot await, so the coroutine is started on its own. A second click during
    // a save is stopped by m_saving inside save().
    connect(m_saveButton, &QPushButton::clicked, this,
            [this] { core::fireAndForget(save(), "custom field save"); });
    buttons->addWidget(m_saveButton);
    footerColumn->addLayout(buttons);
    cardLayout()->addWidget(footer);
}

void CustomFieldFormDialog::refreshScopeNote()
{
    // A field limited to one branch is marked in orange with a warning icon, one for all branches
    // in blue with an info icon. Both follow from m_branch alone, so this has to run after every
    // change of it.
    const QColor color = m_branch ? kFieldsOrange : kFieldsBlue;
    QColor fill = color;
    fill.setAlphaF(0.1);
    m_scopeBox->setStyleSheet(
        QStringLiteral("#customFieldScope{background:%1;border:1px solid %2;border-radius:8px;}"
                       "#customFieldScope QLabel{color:%2;background:transparent;border:none;}")
            .arg(fill.name(QColor::HexArgb), color.name()));
    m_scopeIcon->setPixmap(
        tmpl::MaterialIcon::pixmap(m_branch ? QStringLiteral("warning") : QStringLiteral("info"),
                                   color, 20, devicePixelRatioF()));
    if (!m_branch) {
        m_scopeText->setText(Lang::txt(QStringLiteral("bu_alan_tum_subeler_icin_gecerli_olacak")));
        return;
    }
    // The branch name is placed in quotes between two translated pieces, so the translations of
    // both have to read as one sentence with the name in the middle.
    m_scopeText->setText(Lang::txt(QStringLiteral("bu_alan_sadece")) + QStringLiteral(" \"") +
                         m_branch->get(QStringLiteral("branchName")).toString() +
                         QStringLiteral("\" ") +
                         Lang::txt(QStringLiteral("subesi_icin_gecerli_olacak")));
}

void CustomFieldFormDialog::refreshOptions()
{
    // Leaving the drop-down type hides the options but keeps them in m_options. Switching back
    // shows them again, and draft() leaves them out while another type is chosen.
    m_optionsSection->setVisible(m_type == CustomFieldType::dropdown);
    // The cards are made anew on each call, which keeps the index captured by each remove button
    // equal to the option's place in the list.
    widget::clearLayout(m_optionCards);
    m_optionsTitle->setVisible(!m_options.isEmpty());
    for (int index = 0; index < m_options.size(); ++index) {
        const CustomFieldOption &option = m_options.at(index);
        QFrame *card = fieldsCard(QStringLiteral("customFieldOptionCard"), m_optionsSection);
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(12, 6, 6, 6);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto *label = new QLabel(option.label, card);
        fieldsAlignStart(label);
        label->setStyleSheet(QStringLiteral("font-weight:600;"));
        texts->addWidget(label);
        auto *value = new QLabel(option.value, card);
        fieldsAlignStart(value);
        value->setStyleSheet(QStringLiteral("color:%1;font-size:12px;").arg(kFieldsGrey.name()));
        texts->addWidget(value);
        row->addLayout(texts, 1);
        auto *remove = new QToolButton(card);
        remove->setObjectName(QStringLiteral("customFieldRemoveOption"));
        remove->setAutoRaise(true);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setIcon(
            tmpl::MaterialIcon::icon(QStringLiteral("delete"), tmpl::Template::colorRed(), 22));
        // The index stays right because every change of m_options redraws the cards. After option
        // 1 of 0, 1 and 2 is removed, the former option 2 gets a new card with index 1.
        connect(remove, &QToolButton::clicked, this, [this, index] { removeOption(index); });
        row->addWidget(remove);
        m_optionCards->addWidget(card);
    }
}

void CustomFieldFormDialog::selectBranch(std::optional<ServerRecord> branch)
{
    // A nullopt branch stands for all branches, and the note below the drop-down follows at once.
    m_branch = std::move(branch);
    refreshScopeNote();
}

void CustomFieldFormDialog::selectType(CustomFieldType type)
{
    m_type = type;
    // The index is looked up by type and set only when it differs: after a user's choice the box
    // already shows it, while a direct call has to move it.
    const int index = m_typeBox->findData(int(type));
    if (m_typeBox->currentIndex() != index)
        m_typeBox->setCurrentIndex(index);
    refreshOptions();
}

void CustomFieldFormDialog::addOption()
{
    const QString value = m_optionValue->text().trimmed();
    const QString label = m_optionLabel->text().trimmed();
    // Both parts are needed. If one is blank nothing is added, and the typed text stays so the
    // user can complete it.
    if (value.isEmpty() || label.isEmpty())
        return;
    m_options.append(CustomFieldOption{value, label});
    m_optionValue->clear();
    m_optionLabel->clear();
    refreshOptions();
}

void CustomFieldFormDialog::removeOption(int index)
{
    // An index outside the list is ignored; removeAt() requires a valid one.
    if (index < 0 || index >= m_options.size())
        return;
    m_options.removeAt(index);
    refreshOptions();
}

void CustomFieldFormDialog::setRequired(bool on)
{
    // The member is what draft() reads and the box is what the user sees; setting both keeps them
    // equal for a call from the box and for a direct one.
    m_required = on;
    m_requiredBox->setValue(on);
}

void CustomFieldFormDialog::setShowForIndividual(bool on)
{
    m_showForIndividual = on;
    m_individualBox->setValue(on);
}

void CustomFieldFormDialog::setShowForCompany(bool on)
{
    m_showForCompany = on;
    m_companyBox->setValue(on);
}

// Takes a snapshot of the form with the texts trimmed and blank optional ones left out. It does
// not judge the values; save() runs check() first.
CustomFieldDraft CustomFieldFormDialog::draft() const
{
    CustomFieldDraft draft;
    draft.fieldKey = m_field ? m_field->fieldKey : m_key->text().trimmed();
    draft.fieldLabel = m_label->text().trimmed();
    draft.type = m_type;
    draft.isRequired = m_required;
    // For any other type the options stay unset, even when some were entered before the type was
    // changed.
    if (m_type == CustomFieldType::dropdown)
        draft.options = m_options;
    fieldsTrimmedOrNone(m_placeholder->text(), &draft.placeholder);
    fieldsTrimmedOrNone(m_regex->text(), &draft.validationRegex);
    fieldsTrimmedOrNone(m_message->text(), &draft.validationMessage);
    draft.showForIndividual = m_showForIndividual;
    draft.showForCompany = m_showForCompany;
    // Without a chosen branch the id stays unset, which means the field applies to all branches.
    if (m_branch)
        draft.branchId = widget::parseRecordId(*m_branch);
    return draft;
}

// Returns the translation key of the first problem, not its text, or nullopt when the draft may be
// sent. The tests run in the order key, label, options, pattern, so with several mistakes the user
// sees one at a time.
std::optional<QString> CustomFieldFormDialog::check() const
{
    if (m_key->text().trimmed().isEmpty())
        return QStringLiteral("alan_anahtar_bos_olamaz");
    if (m_label->text().trimmed().isEmpty())
        return QStringLiteral("alan_etiketi_bos_olamaz");
    if (m_type == CustomFieldType::dropdown && m_options.isEmpty())
        return QStringLiteral("dropdown_en_az_bir_secenek");
    // The customer form tests the pattern with the same engine: one that does not compile
    // would refuse every record of the branch.
    const QString pattern = m_regex->text().trimmed();
    // An empty pattern means no check of the value and is accepted. A text such as "[0-9" does not
    // compile and is refused here.
    if (!pattern.isEmpty() && !QRegularExpression(pattern).isValid())
        return QStringLiteral("dogrulama_deseni_gecersiz");
    return std::nullopt;
}

void CustomFieldFormDialog::showError(const QString &text)
{
    // Shown in red right above the buttons: a toast on the dialog would cover them.
    m_errorLine->setText(text);
    m_errorLine->show();
}

QCoro::Task<> CustomFieldFormDialog::save()
{
    // Stops a second save while one is running; the busy callback below sets and clears the flag.
    if (m_saving)
        co_return;
    if (const std::optional<QString> problem = check()) {
        showError(Lang::txt(*problem));
        co_return;
    }
    QPointer<CustomFieldFormDialog> self = this;
    m_errorLine->hide();
    const SaveCallback onSave = m_onSave;
    // Taken before the first suspension, so typing during the request does not alter what is sent.
    const CustomFieldDraft values = draft();
    // Ties the flag and the button together: while the flag is on, the button is disabled.
    const core::SaveBusy busy{.set = [self](bool on) {
        self->m_saving = on;
        self->m_saveButton->setEnabled(!on);
    }};
    // A refusal or a fault shows in the row above the buttons; everything typed stays, the user
    // corrects it and saves again.
    const core::SaveFailure failure{.show = [self](const QString &text) {
        // The text is wrapped in a failed result so that fieldsFailure() can put the general
        // message in place of a blank one.
        self->showError(fieldsFailure(RestResult::failure(text)));
    }};
    auto saving = core::awaitedSave(
        this, busy, [onSave, values] { return onSave(values); }, failure);
    // An empty outcome counts as not saved, and the dialog stays open with everything typed.
    const bool saved = (co_await std::move(saving)).has_value();
    // The dialog may have been destroyed during the request, so self is tested before it is
    // closed.
    if (saved && self)
        closeWith(true);
}

// ---- page -------------------------------------------------------------------------------------

CustomerFieldsPage::CustomerFieldsPage(QList<ServerRecord> branches, QWidget *parent)
    : QWidget(parent)
    , m_provider(std::make_unique<MusteriProvider>())
    , m_branches(std::move(branches))
{
    setObjectName(QStringLiteral("customerFieldsPage"));
    // The calls below capture this raw pointer. The page owns the provider, so they may be started
    // only while the page exists. The page's other methods reach the server through m_calls alone.
    MusteriProvider *api = m_provider.get();
    m_calls.load = [api](std::optional<QString> branchId) {
        return api->initCreateCustomer(std::move(branchId));
    };
    // New and changed fields share this call; the body is made from the whole field, so the field
    // passed in has to be complete.
    m_calls.saveField = [api](CustomField field) {
        return api->saveCustomField(customFieldSaveBody(field));
    };
    m_calls.deleteField = [api](QString id) { return api->deleteCustomField(std::move(id)); };
    m_calls.updateRule = [api](std::optional<QString> branchId, QString key, bool isRequired,
                               bool forIndividual, bool forCompany) {
        return api->updateRequiredFieldConfig(std::move(branchId), std::move(key), isRequired,
                                              forIndividual, forCompany);
    };

    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("customerFieldsTabs"));
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(false);
    m_tabs->addTab(Lang::txt(QStringLiteral("zorunlu_alan_kurallari")));
    m_tabs->addTab(Lang::txt(QStringLiteral("ozel_alanlar")));
    m_tabs->setStyleSheet(
        QStringLiteral("QTabBar{background:%1;}"
                       "QTabBar::tab{padding:12px 16px;border:none;color:%2;font-weight:600;"
                       "border-bottom:3px solid transparent;}"
                       "QTabBar::tab:selected{color:%3;border-bottom:3px solid %3;}")
            .arg(colors.surface.name(), kFieldsGrey.name(), colors.primary.name()));
    column->addWidget(m_tabs);
    m_progress = widget::busyBar(QStringLiteral("customerFieldsProgress"), this,
                                 widget::BusyBarLook().withColour(colors.primary));
    column->addWidget(m_progress);

    m_pages = new QStackedWidget(this);
    // Makes one scrolling tab page. It returns the content widget, the parent of later bodies, and
    // hands back through inner the layout they are added to.
    const auto scrollPage = [this](const QString &name, QVBoxLayout **inner) {
        auto *scroll = new QScrollArea(m_pages);
        scroll->setObjectName(name);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *content = new QWidget;
        *inner = new QVBoxLayout(content);
        (*inner)->setContentsMargins(16, 16, 16, 16);
        (*inner)->setSpacing(0);
        scroll->setWidget(content);
        m_pages->addWidget(scroll);
        return content;
    };
    // The pages have to be added in the order of the tabs, because the tab's index is used
    // directly as the page's index.
    m_rulesContent = scrollPage(QStringLiteral("requiredFieldsTab"), &m_rulesColumn);
    m_fieldsContent = scrollPage(QStringLiteral("customFieldsTab"), &m_fieldsColumn);
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    column->addWidget(m_pages, 1);
    // Draws the page before anything is loaded: default rules, and the empty state in place of the
    // custom fields.
    rebuild();
}

CustomerFieldsPage::~CustomerFieldsPage() = default;

void CustomerFieldsPage::start()
{
    core::fireAndForget(loadData(), "customer fields load");
}

RequiredFieldConfig CustomerFieldsPage::shownRule(const QString &fieldKey) const
{
    // A key the server sent no rule for gets a default rule carrying just that key. It is returned
    // but not stored, so m_rules holds only what was loaded.
    const auto found = m_rules.constFind(fieldKey);
    if (found != m_rules.constEnd())
        return *found;
    RequiredFieldConfig rule;
    rule.fieldKey = fieldKey;
    return rule;
}

QCoro::Task<> CustomerFieldsPage::loadData()
{
    // The number is taken before the request starts; a load begun later gets a newer one, which
    // makes this load's reply outdated.
    const quint64 generation = m_loads.next();
    m_loading = true;
    m_progress->setVisible(true);
    // The branch is read now, so the request keeps it even if another one is chosen while it runs.
    const std::optional<QString> branchId =
        m_branch ? std::optional<QString>(widget::parseRecordId(*m_branch)) : std::nullopt;
    const auto load = m_calls.load;
    std::function<QCoro::Task<RestResult>()> start = [load, branchId] { return load(branchId); };
    const core::CallOutcome outcome =
        co_await core::awaitLatestCall(this, m_loads, generation, std::move(start));
    // A later load (another branch, a change's reload) decides what is shown.
    if (!outcome.latest)
        co_return;
    const std::optional<QString> &thrown = outcome.thrown;
    const RestResult &result = outcome.result;
    // Three outcomes are kept apart: an exception, a refusal by the server and a good reply. In
    // the first two the lists already shown stay as they are.
    if (thrown) {
        fieldsWarn(QStringLiteral("Error loading data: ") + *thrown);
        showNotice(*thrown, true);
    } else if (!result.success) {
        showNotice(Lang::txt(QStringLiteral("ozel_alanlar_yuklenemedi")) + QStringLiteral(": ") +
                       fieldsFailure(result),
                   true);
    } else {
        const QJsonObject map = result.result.toObject();
        // A reply without this key leaves the current list alone, while a key with an empty list
        // clears it. The same holds for the rules below.
        if (map.contains(QLatin1String("customFields"))) {
            QList<CustomField> fields;
            // One entry that cannot be read is logged and skipped, so it does not cost the user
            // the other fields. The list replaces the old one only when it is complete.
            for (const QJsonValue &value : map.value(QLatin1String("customFields")).toArray()) {
                QString error;
                if (std::optional<CustomField> field =
                        CustomField::fromJson(value.toObject(), &error))
                    fields.append(*field);
                else
                    fieldsWarn(QStringLiteral("custom field skipped: ") + error);
            }
            m_customFields = fields;
        }
        if (map.contains(QLatin1String("requiredFields"))) {
            // Rules are stored by field key, so of two rules for the same key the later one in the
            // reply counts.
            QHash<QString, RequiredFieldConfig> rules;
            for (const QJsonValue &value : map.value(QLatin1String("requiredFields")).toArray()) {
                QString error;
                if (std::optional<RequiredFieldConfig> rule =
                        RequiredFieldConfig::fromJson(value.toObject(), &error))
                    rules.insert(rule->fieldKey, *rule);
                else
                    fieldsWarn(QStringLiteral("required rule skipped: ") + error);
            }
            m_rules = rules;
        }
        rebuild();
    }
    // An outdated load has returned above, so it does not hide the progress bar while a newer one
    // is still running.
    m_loading = false;
    m_progress->setVisible(false);
}

void CustomerFieldsPage::selectBranch(std::optional<ServerRecord> branch)
{
    m_branch = std::move(branch);
    // Redraws at once so that the branch drop-downs of both tabs agree. The rules and fields are
    // still those loaded before, until the new reply replaces them.
    rebuild();
    core::fireAndForget(loadData(), "customer fields branch load");
}

QCoro::Task<bool> CustomerFieldsPage::changeRule(QString fieldKey, RuleFlag flag, bool value)
{
    // The update call takes all three flags, so the two that are not being changed are sent with
    // the values the card shows.
    const RequiredFieldConfig rule = shownRule(fieldKey);
    bool isRequired = rule.isRequired;
    bool forIndividual = rule.requiredForIndividual;
    bool forCompany = rule.requiredForCompany;
    switch (flag) {
    case RuleFlag::required:
        // A rule with all three flags off sends true, true, true when switched on. If it was
        // already set for individuals only, it sends true, true, false. Switching it off leaves
        // the other two flags as they are.
        isRequired = value;
        // A rule switched on that would require the field of nobody requires it of both.
        if (value && !rule.isRequired && !forIndividual && !forCompany) {
            forIndividual = true;
            forCompany = true;
        }
        break;
    case RuleFlag::individual:
        forIndividual = value;
        break;
    case RuleFlag::company:
        forCompany = value;
        break;
    }
    const std::optional<QString> branchId =
        m_branch ? std::optional<QString>(widget::parseRecordId(*m_branch)) : std::nullopt;
    const auto update = m_calls.updateRule;
    const QString key = fieldKey;
    // Holds copies only, so the request does not depend on the page's members once it has started.
    std::function<QCoro::Task<RestResult>()> start = [update, branchId, key, isRequired,
                                                      forIndividual, forCompany] {
        return update(branchId, key, isRequired, forIndividual, forCompany);
    };
    QCoro::Task<bool> change =
        applyChange(std::move(start), QStringLiteral("zorunlu_alan_guncellenemedi"));
    co_return co_await std::move(change);
}

QCoro::Task<bool> CustomerFieldsPage::setFieldActive(CustomField field, bool active)
{
    // Everything else as the field is, its own branch included.
    CustomField changed = field;
    // Only this flag differs from the copy; the call saves a whole field, so a partly filled one
    // would not do.
    changed.isActive = active;
    const auto saveField = m_calls.saveField;
    std::function<QCoro::Task<RestResult>()> start = [saveField, changed] {
        return saveField(changed);
    };
    QCoro::Task<bool> change =
        applyChange(std::move(start), QStringLiteral("ozel_alan_kaydedilemedi"));
    co_return co_await std::move(change);
}

QCoro::Task<bool> CustomerFieldsPage::deleteCustomField(CustomField field)
{
    // The page and the dialog can both disappear while the question is open, so each is watched
    // through its own guarded pointer.
    QPointer<CustomerFieldsPage> self = this;
    QPointer<widget::ConfirmDialog> dialog = new widget::ConfirmDialog(
        window(), Lang::txt(QStringLiteral("onayla")),
        field.fieldLabel + u' ' + Lang::txt(QStringLiteral("silinsin_mi")) + u'?', true);
    dialog->setObjectName(QStringLiteral("customFieldDeleteDialog"));
    dialog->confirmButton()->setText(Lang::txt(QStringLiteral("sil")));
    dialog->open();
    const int code = co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
    // Anything but an explicit confirmation, closing the dialog included, returns false without
    // sending a request.
    if (!self || code != QDialog::Accepted)
        co_return false;
    const auto deleteField = m_calls.deleteField;
    const QString id = field.objectId.value_or(QString());
    std::function<QCoro::Task<RestResult>()> start = [deleteField, id] { return deleteField(id); };
    QCoro::Task<bool> change =
        applyChange(std::move(start), QStringLiteral("ozel_alan_silinemedi"));
    co_return co_await std::move(change);
}

// The common path of the changes made on the cards: send, report a failure, reload. failureKey is
// the translation key that opens the notice, before the reason itself.
QCoro::Task<bool> CustomerFieldsPage::applyChange(std::function<QCoro::Task<RestResult>()> start,
                                                  QString failureKey)
{
    const core::CallOutcome outcome = co_await core::awaitCall(this, std::move(start));
    // Without the page there is nothing left to notify or reload, so the change reports false
    // whatever the server did.
    if (!outcome.ownerAlive)
        co_return false;
    const RestResult result = outcome.reply();
    if (!result.success)
        showNotice(Lang::txt(failureKey) + QStringLiteral(": ") + fieldsFailure(result), true);
    // Reloads after a failure too. The clicked box or switch may already look changed, and
    // redrawing from the server's state puts it right.
    QCoro::Task<> reload = loadData();
    co_await std::move(reload);
    // Tells how the change went, not the reload after it; loadData() shows its own failures.
    co_return result.success;
}

CustomField CustomerFieldsPage::fieldFromDraft(const CustomFieldDraft &draft,
                                               const std::optional<CustomField> &edited) const
{
    CustomField field;
    // An edit starts from the existing field, which keeps what the draft does not carry, such as
    // its id, its order and whether it is active.
    if (edited) {
        field = *edited;
    } else {
        // A new field goes behind the present ones in steps of ten: with three fields loaded it
        // gets 30, and the first field of all gets 0.
        field.order = 10 * int(m_customFields.size());
        field.isActive = true;
    }
    // The key of an existing field stays, whatever the draft holds.
    field.fieldKey = edited ? edited->fieldKey : draft.fieldKey;
    field.fieldLabel = draft.fieldLabel;
    field.type = draft.type;
    field.isRequired = draft.isRequired;
    // Changing a drop-down into another type drops its options.
    field.options = draft.type == CustomFieldType::dropdown ? draft.options : std::nullopt;
    field.placeholder = draft.placeholder;
    field.validationRegex = draft.validationRegex;
    field.validationMessage = draft.validationMessage;
    field.showForIndividual = draft.showForIndividual;
    field.showForCompany = draft.showForCompany;
    field.branchId = draft.branchId;
    // The name belongs to the former branch. If the branch has changed, or all branches are now
    // meant, keeping it would pair the field with a wrong name.
    if (!edited || edited->branchId != draft.branchId)
        field.branchName.reset();
    return field;
}

QCoro::Task<RestResult> CustomerFieldsPage::saveFromDialog(CustomFieldDraft draft,
                                                           std::optional<CustomField> edited)
{
    // The reply may come after the page has gone. The result is still returned to the dialog, but
    // the reload is left out.
    QPointer<CustomerFieldsPage> self = this;
    const CustomField field = fieldFromDraft(draft, edited);
    QCoro::Task<RestResult> sending = m_calls.saveField(field);
    const RestResult result = co_await std::move(sending);
    // Started but not awaited, so the dialog gets its answer and can close while the list is still
    // loading. A failed save does not reload; the dialog shows the reason.
    if (self && result.success)
        core::fireAndForget(self->loadData(), "customer fields reload");
    co_return result;
}

QCoro::Task<> CustomerFieldsPage::showCustomFieldDialog(std::optional<CustomField> field)
{
    QPointer<CustomerFieldsPage> self = this;
    // Copied for the save callback, which runs later and needs to know whether the draft changes
    // an existing field or makes a new one.
    const std::optional<CustomField> edited = field;
    CustomFieldFormDialog::SaveCallback onSave =
        [self, edited](CustomFieldDraft draft) -> QCoro::Task<RestResult> {
        // Without its page the dialog has nowhere to save to: it stays with the failure.
        if (!self)
            return []() -> QCoro::Task<RestResult> {
                // This inner coroutine captures nothing, so it does not depend on its temporary
                // closure, which is gone by the time the task is awaited.
                co_return RestResult::failure(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
            }();
        return self->saveFromDialog(std::move(draft), edited);
    };
    QPointer<CustomFieldFormDialog> dialog =
        new CustomFieldFormDialog(window(), field, m_branch, m_branches, std::move(onSave));
    m_dialog = dialog;
    dialog->open();
    // Waits until the dialog is closed, by saving or by cancelling. The outcome is not needed,
    // since a successful save has already started the reload.
    co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
}

void CustomerFieldsPage::showNotice(const QString &text, bool isError)
{
    // Errors also go to the log, because the toast disappears after a short time.
    if (isError)
        fieldsWarn(text);
    widget::ToastLayer::of(this)->show(
        text, isError ? tmpl::Template::colorRed() : tmpl::getColors().primary, kFieldsToastMs);
}

// ---- building ---------------------------------------------------------------------------------

void CustomerFieldsPage::rebuild()
{
    // Both tabs are redrawn even if one kind of data changed, as each holds its own copy of the
    // branch drop-down.
    rebuildRules();
    rebuildFields();
}

// Called once for each tab, because a widget can have only one parent. Both drop-downs read and
// set the same m_branch.
QWidget *CustomerFieldsPage::buildBranchChoice(QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QFrame *box = fieldsCard(QStringLiteral("customerFieldsBranch"), parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    row->addWidget(fieldsIcon(QStringLiteral("store"), colors.primary, 22, box));
    auto *label = new QLabel(Lang::txt(QStringLiteral("sube")), box);
    label->setStyleSheet(QStringLiteral("font-weight:600;border:none;"));
    row->addWidget(label);
    widget::SParseDropDown::Options options;
    options.selectedItem = m_branch;
    options.useBorder = true;
    options.emptyLabel = QStringLiteral("tum_subeler");
    QPointer<CustomerFieldsPage> self = this;
    auto *choice = new widget::SParseDropDown(
        m_branches, QStringLiteral("branchName"),
        [self](std::optional<ServerRecord> branch) {
            if (self)
                self->selectBranch(std::move(branch));
        },
        options, box);
    choice->setObjectName(QStringLiteral("customerFieldsBranchChoice"));
    // Without a selection the drop-down would show its empty hint, although "all branches" is a
    // real state of the page.
    fieldsShowAllEntry(choice, m_branch.has_value());
    row->addWidget(choice, 1);
    return box;
}

void CustomerFieldsPage::rebuildRules()
{
    // The old body goes before the new one is added, so the tab's layout does not show two.
    widget::retireWidget(m_rulesBody);
    auto *body = new QWidget(m_rulesContent);
    body->setObjectName(QStringLiteral("requiredFieldsBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(buildBranchChoice(body));
    column->addSpacing(4);
    // The cards follow the list of editable keys, not the loaded rules: a key without a rule still
    // gets a card, and a rule for another key gets none.
    for (const QString &key : editableRuleKeys())
        column->addWidget(buildRuleCard(key, body));
    column->addStretch(1);
    m_rulesColumn->addWidget(body);
    // A child widget created when its parent is already visible stays hidden until it is shown.
    body->show();
    m_rulesBody = body;
}

QWidget *CustomerFieldsPage::buildRuleCard(const QString &key, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const RequiredFieldConfig rule = shownRule(key);
    QFrame *card = fieldsCard(QStringLiteral("requiredFieldCard"), parent);
    // ruleCard() finds the card by this property, as all rule cards share one object name.
    card->setProperty("fieldKey", key);
    auto *grid = new widget::ResponsiveGridLayout(card);
    grid->setContentsMargins(16, 10, 16, 10);
    grid->setGutters(12, 6);

    auto *name = new QLabel(Lang::txt(key), card);
    name->setObjectName(QStringLiteral("requiredFieldLabel"));
    name->setMinimumHeight(30);
    name->setStyleSheet(QStringLiteral("font-size:14px;font-weight:600;color:%1;border:none;")
                            .arg(colors.onSurface.name()));
    grid->addWidget(name, widget::GridSpan{.xs = 12, .md = 6});

    auto *boxes = new QWidget(card);
    auto *row = new QHBoxLayout(boxes);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addStretch(1);
    QPointer<CustomerFieldsPage> self = this;
    // The helper uses references, but the callback inside it copies the key, the flag and the
    // guarded page pointer, because it runs long after this method has returned.
    const auto addBox = [&](const QString &labelKey, bool value, RuleFlag flag,
                            const QString &objectName) {
        widget::SCheckbox::Options options;
        options.label = Lang::txt(labelKey);
        options.expandLabel = false;
        auto *box = new widget::SCheckbox(
            [self, key, flag](bool on) {
                if (self)
                    core::fireAndForget(fieldsRun(self->changeRule(key, flag, on)),
                                        "required rule change");
            },
            value, options, boxes);
        box->setObjectName(objectName);
        row->addWidget(box);
    };
    addBox(QStringLiteral("zorunlu"), rule.isRequired, RuleFlag::required,
           QStringLiteral("ruleRequired"));
    // The two narrower choices appear only while the field is required. Hidden flags keep their
    // values, and changeRule() still sends them, so switching the rule on again brings the earlier
    // choice back.
    if (rule.isRequired) {
        addBox(QStringLiteral("bireysel_icin"), rule.requiredForIndividual, RuleFlag::individual,
               QStringLiteral("ruleIndividual"));
        addBox(QStringLiteral("kurumsal_icin"), rule.requiredForCompany, RuleFlag::company,
               QStringLiteral("ruleCompany"));
    }
    // The spans of the two parts add up to 12, so they share one row from the md width on and
    // stand one above the other below it.
    grid->addWidget(boxes, widget::GridSpan{.xs = 12, .md = 6});
    return card;
}

void CustomerFieldsPage::rebuildFields()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    widget::retireWidget(m_fieldsBody);
    auto *body = new QWidget(m_fieldsContent);
    body->setObjectName(QStringLiteral("customFieldsBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(buildBranchChoice(body));
    column->addSpacing(6);

    auto *header = new QHBoxLayout;
    auto *title = new QLabel(Lang::txt(QStringLiteral("ozel_alanlar")), body);
    title->setStyleSheet(
        QStringLiteral("font-size:18px;font-weight:700;color:%1;").arg(colors.onSurface.name()));
    header->addWidget(title, 1);
    QPushButton *add = fieldsButton(Lang::txt(QStringLiteral("yeni_alan_ekle")), colors.primary,
                                    colors.onPrimary, body);
    add->setObjectName(QStringLiteral("customFieldAdd"));
    add->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("add"), colors.onPrimary, 18));
    QPointer<CustomerFieldsPage> self = this;
    connect(add, &QPushButton::clicked, this, [self] {
        if (self)
            core::fireAndForget(self->showCustomFieldDialog(std::nullopt), "custom field dialog");
    });
    header->addWidget(add);
    column->addLayout(header);

    // The empty state also shows before the first reply, when the list has nothing in it yet. With
    // no fields the loop further down adds no card, so the two do not appear together.
    if (m_customFields.isEmpty()) {
        auto *empty = new QWidget(body);
        empty->setObjectName(QStringLiteral("customFieldsEmpty"));
        auto *emptyColumn = new QVBoxLayout(empty);
        emptyColumn->setContentsMargins(0, 48, 0, 48);
        emptyColumn->setSpacing(10);
        const QColor grey(0x9e, 0x9e, 0x9e);
        emptyColumn->addWidget(fieldsIcon(QStringLiteral("inbox"), grey, 72, empty), 0,
                               Qt::AlignHCenter);
        auto *text = new QLabel(Lang::txt(QStringLiteral("henuz_ozel_alan_yok")), empty);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        text->setStyleSheet(QStringLiteral("color:%1;font-size:16px;").arg(grey.name()));
        emptyColumn->addWidget(text);
        column->addWidget(empty);
    }
    for (const CustomField &field : std::as_const(m_customFields))
        column->addWidget(buildFieldCard(field, body));
    column->addStretch(1);
    m_fieldsColumn->addWidget(body);
    body->show();
    m_fieldsBody = body;
}

QWidget *CustomerFieldsPage::buildFieldCard(const CustomField &field, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QFrame *card = fieldsCard(QStringLiteral("customFieldCard"), parent);
    // fieldCard() finds the card by this id; a field without one is marked with an empty text.
    card->setProperty("fieldId", field.objectId.value_or(QString()));
    auto *grid = new widget::ResponsiveGridLayout(card);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setGutters(12, 8);

    auto *left = new QWidget(card);
    auto *leftRow = new QHBoxLayout(left);
    leftRow->setContentsMargins(0, 0, 0, 0);
    leftRow->setSpacing(12);
    leftRow->addWidget(
        fieldsIcon(CustomFieldBuilder::iconName(field.type), colors.primary, 28, left), 0,
        Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *label = new QLabel(field.fieldLabel, left);
    label->setObjectName(QStringLiteral("customFieldCardLabel"));
    // The label is the user's own text and may be in another script than the page.
    fieldsAlignStart(label);
    label->setStyleSheet(QStringLiteral("font-size:15px;font-weight:700;color:%1;border:none;")
                             .arg(colors.onSurface.name()));
    texts->addWidget(label);
    auto *type = new QLabel(Lang::txt(QStringLiteral("tip")) + QStringLiteral(": ") +
                                Lang::txt(customFieldTypeLabelKey(field.type)),
                            left);
    type->setStyleSheet(
        QStringLiteral("color:%1;font-size:12px;border:none;").arg(kFieldsGrey.name()));
    texts->addWidget(type);
    auto *markers = new QHBoxLayout;
    markers->setSpacing(6);
    if (field.isRequired)
        markers->addWidget(
            fieldsMarker(Lang::txt(QStringLiteral("zorunlu")), tmpl::Template::colorRed(), left));
    // A field without a branch name gets no marker, so the absence of one does not by itself prove
    // that it applies to all branches.
    if (field.branchName && !field.branchName->isEmpty()) {
        QLabel *branch = fieldsMarker(*field.branchName, kFieldsBlue, left);
        branch->setObjectName(QStringLiteral("customFieldBranchMarker"));
        markers->addWidget(branch);
    }
    markers->addStretch(1);
    texts->addLayout(markers);
    leftRow->addLayout(texts, 1);
    grid->addWidget(left, widget::GridSpan{.xs = 12, .md = 7});

    auto *right = new QWidget(card);
    auto *rightRow = new QHBoxLayout(right);
    rightRow->setContentsMargins(0, 0, 0, 0);
    rightRow->setSpacing(8);
    rightRow->addStretch(1);
    auto *state = new QLabel(
        Lang::txt(field.isActive ? QStringLiteral("aktif") : QStringLiteral("pasif")), right);
    state->setObjectName(QStringLiteral("customFieldState"));
    state->setStyleSheet(
        QStringLiteral("color:%1;font-weight:600;border:none;")
            .arg((field.isActive ? tmpl::Template::colorGreen() : kFieldsGrey).name()));
    rightRow->addWidget(state);
    QPointer<CustomerFieldsPage> self = this;
    // The callbacks of the card hold their own copy of the field, because a reload replaces
    // m_customFields and a reference into it would dangle.
    auto *toggle = new FieldActiveSwitch(
        field.isActive,
        [self, field](bool on) {
            if (self)
                core::fireAndForget(fieldsRun(self->setFieldActive(field, on)),
                                    "custom field switch");
        },
        right);
    toggle->setObjectName(QStringLiteral("customFieldSwitch"));
    rightRow->addWidget(toggle);
    // Adds the button to the row and returns it, so the caller connects what a click does; the
    // order of the calls is the order on screen.
    const auto iconButton = [&](const QString &icon, const QColor &color, const QString &name,
                                const QString &tipKey) {
        auto *button = new QToolButton(right);
        button->setObjectName(name);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setIconSize(QSize(22, 22));
        button->setIcon(tmpl::MaterialIcon::icon(icon, color, 22));
        button->setToolTip(Lang::txt(tipKey));
        rightRow->addWidget(button);
        return button;
    };
    QToolButton *edit =
        iconButton(QStringLiteral("edit"), colors.primary, QStringLiteral("customFieldEdit"),
                   QStringLiteral("alan_duzenle"));
    connect(edit, &QToolButton::clicked, this, [self, field] {
        if (self)
            core::fireAndForget(self->showCustomFieldDialog(field), "custom field edit");
    });
    QToolButton *remove = iconButton(QStringLiteral("delete"), tmpl::Template::colorRed(),
                                     QStringLiteral("customFieldDelete"), QStringLiteral("sil"));
    // The click only opens the question; deleteCustomField() sends the request after the user has
    // confirmed.
    connect(remove, &QToolButton::clicked, this, [self, field] {
        if (self)
            core::fireAndForget(fieldsRun(self->deleteCustomField(field)), "custom field delete");
    });
    // Seven and five columns fill the row of twelve, which gives the field's texts more room than
    // its controls.
    grid->addWidget(right, widget::GridSpan{.xs = 12, .md = 5});
    return card;
}

QWidget *CustomerFieldsPage::ruleCard(const QString &fieldKey) const
{
    if (!m_rulesBody)
        return nullptr;
    // Looks through the current body only and returns null for a key without a card. A pointer
    // kept by a caller is outdated after the next rebuild().
    for (QWidget *card : m_rulesBody->findChildren<QWidget *>(QStringLiteral("requiredFieldCard")))
        if (card->property("fieldKey").toString() == fieldKey)
            return card;
    return nullptr;
}

QWidget *CustomerFieldsPage::fieldCard(const QString &objectId) const
{
    if (!m_fieldsBody)
        return nullptr;
    // Works on the id stored by buildFieldCard(). An empty id would match the first card whose
    // field has no id.
    for (QWidget *card : m_fieldsBody->findChildren<QWidget *>(QStringLiteral("customFieldCard")))
        if (card->property("fieldId").toString() == objectId)
            return card;
    return nullptr;
}

QWidget *CustomerFieldsPage::emptyState() const
{
    // Null as soon as there is at least one custom field, because rebuildFields() then does not
    // create the view.
    return m_fieldsBody ? m_fieldsBody->findChild<QWidget *>(QStringLiteral("customFieldsEmpty"))
                        : nullptr;
}

QWidget *createCustomerFieldsManagementPage()
{
    QList<ServerRecord> branches;
    // Without a branch notifier the list stays empty, and the page works for all branches only.
    if (widget::BranchNotifier *state = branch::branchNotifier())
        branches = state->tesisler();
    // Created without a parent, so the caller has to place the page or delete it.
    auto *page = new CustomerFieldsPage(branches);
    // The constructor only draws; the first request to the server is sent here.
    page->start();
    return page;
}

} // namespace musteri
