/*
 * Input takes two routes into the same text: the on-screen keys go through press() and the real
 * keyboard through typed(), and both update the controller, when there is one, and report to the
 * change callback. NumericKeyboard::open() puts the start text into a shared controller, builds
 * the dialog around a panel on that controller and waits for it to close. The answer is then read
 * from the controller, not from the dialog, so the controller has to be set before the dialog is
 * built and has to outlive it.
 */
#include "module/norvikmarket/view/widget/numeric_keyboard.h"

#include "core/i18n/lang.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/input/input_formatters.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace norvikmarket {

namespace {

constexpr int kbdWidth = 300;
// The confirm button comes out of the body's fixed height: 500 less 50 for the button and 10 for
// the spacing leaves the panel 440, against 450 without a button.
constexpr int kbdHeightWithConfirm = 500;
constexpr int kbdHeightWithoutConfirm = 450;
constexpr int kbdGap = 6;
constexpr int kbdKeyPointSize = 20;
constexpr int kbdConfirmHeight = 50;
constexpr int kbdNarrowWidth = 768;

const QString kbdDelete = QStringLiteral("DEL");

// Refuses an edit whose result is neither empty nor a decimal number ("1." and ".5" are numbers
// being typed; "." and "1.2.3" are not).
class KbdNumberGate final : public QValidator
{
public:
    using QValidator::QValidator;
    // The verdict is Acceptable or Invalid, never Intermediate, so a half-typed text has to match
    // the pattern by itself: "12." passes through the optional point and optional decimals.
    State validate(QString &input, int &) const override
    {
        static const QRegularExpression number(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
        return input.isEmpty() || number.match(input).hasMatch() ? Acceptable : Invalid;
    }
};

// The dot gets a word because "." has its own meaning in a style sheet selector; the other keys
// are used as they are, so "7" gives "keypadKey_7".
QString kbdKeyName(const QString &key)
{
    if (key == u".")
        return QStringLiteral("keypadKey_dot");
    return QStringLiteral("keypadKey_") + key;
}

} // namespace

bool Responsive::isMobileView(const QWidget *context)
{
    return isMobileView(tmpl::Template::windowWidth(context));
}

// The bound is exclusive: a width of 767 counts as mobile, 768 does not.
bool Responsive::isMobileView(qreal width)
{
    return width < kbdNarrowWidth;
}

// The match is exact, so an empty type, the default, shows as an error.
widget::Toast *ToastController::showToastAlert(const QString &message, const QString &type)
{
    return core::MessageDialog::show(QVariant(message), type == u"success"
                                                            ? core::MessageDialogType::success
                                                            : core::MessageDialogType::error);
}

// The sign is taken off first because integer division would lose it for small amounts: -5 kurus
// has a whole part of 0, yet must give "-0.05". The remainder is padded to two digits, so 10005
// gives "100.05". keypadStartText() then shortens whole amounts: 10000 becomes "100.00" here and
// "100" there.
QString keypadAmountText(core::Money amount)
{
    const qint64 kurus = amount.kurus();
    const qint64 magnitude = kurus < 0 ? -kurus : kurus;
    const QString plain = (kurus < 0 ? QStringLiteral("-") : QString()) +
                          QString::number(magnitude / 100) + QLatin1Char('.') +
                          QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return keypadStartText(plain);
}

// Only a text that reads as a finite whole number is rewritten: "7.0" gives "7" and "0.00" gives
// the empty text, while "12.50" and "abc" come back unchanged.
QString keypadStartText(const QString &value)
{
    if (value.isEmpty())
        return value;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // The bound is 2 to the power of 53. From there on a double can't hold every whole number, so
    // the round trip could change digits; such a text is returned as it came. It also keeps the
    // cast to qint64 in range.
    if (!ok || !std::isfinite(number) || std::trunc(number) != number ||
        std::abs(number) >= 9.007199254740992e15)
        return value;
    return number == 0 ? QString() : QString::number(qint64(number));
}

// The order matters twice: the constructor lays the keys out three to a row from it, and
// keyButton() uses a key's position here as its index into m_keys.
const QStringList &NumericKeyboardWidget::keys()
{
    static const QStringList all{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                 QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                 QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                                 QStringLiteral("."), QStringLiteral("0"), kbdDelete};
    return all;
}

// The signals are connected before setValue() runs as the last step, so the start text reaches the
// controller and the field together. It doesn't reach `onChange`, which is called from press() and
// typed() only.
NumericKeyboardWidget::NumericKeyboardWidget(QString value, bool flag,
                                             std::function<void(QString)> onChange,
                                             widget::TextController *controller, QWidget *parent,
                                             Mode mode)
    : QWidget(parent)
    , m_onChange(std::move(onChange))
    , m_controller(controller)
    , m_flag(flag)
    , m_mode(mode)
{
    setObjectName(QStringLiteral("numericKeyboardWidget"));
    const widget::SchemeColors scheme = widget::style::scheme();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("keypadField"));
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The validator limits what the user types or pastes. Text set by code through setText() is
    // not held back by it, which is how the on-screen keys can go further than typing.
    m_field->setValidator(
        new widget::FormatterChain({new widget::AllowListFilter(QStringLiteral("[0-9.]"), m_field),
                                    new KbdNumberGate(m_field)},
                                   m_field));
    // Numbers read left to right in every language.
    m_field->setLayoutDirection(Qt::LeftToRight);
    m_field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_field->setFont(widget::style::font(20));
    m_field->setMinimumHeight(48);
    // An invalid QColor would give its name as black, so each colour is tested and has a fixed
    // fallback.
    m_field->setStyleSheet(
        QStringLiteral("QLineEdit{border:1px solid %1;border-radius:8px;padding:4px 10px;}"
                       "QLineEdit:focus{border:2px solid %2;}")
            .arg(scheme.outline.isValid() ? scheme.outline.name() : QStringLiteral("#888888"),
                 scheme.primary.isValid() ? scheme.primary.name() : QStringLiteral("#256bff")));
    column->addWidget(m_field);

    auto *grid = new QWidget(this);
    grid->setObjectName(QStringLiteral("keypadGrid"));
    // A keypad keeps its order in right-to-left languages too.
    grid->setLayoutDirection(Qt::LeftToRight);
    auto *gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(kbdGap);
    QFont keyFont = widget::style::font(12, 500);
    keyFont.setPointSize(kbdKeyPointSize);
    const QColor keyText = scheme.onSurface.isValid() ? scheme.onSurface : QColor(Qt::black);
    for (qsizetype i = 0; i < keys().size(); ++i) {
        const QString &key = keys().at(i);
        auto *button = new QPushButton(grid);
        button->setObjectName(kbdKeyName(key));
        // The keys take no focus, so the field keeps its focus and cursor while they are clicked.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            QStringLiteral("QPushButton{border:1px solid %1;border-radius:8px;background:%2;"
                           "color:%3;}QPushButton:pressed{background:%4;}")
                .arg(scheme.outline.isValid() ? scheme.outline.name() : QStringLiteral("#cccccc"),
                     scheme.surface.isValid() ? scheme.surface.name() : QStringLiteral("#ffffff"),
                     keyText.name(),
                     scheme.surfaceVariant.isValid() ? scheme.surfaceVariant.name()
                                                     : QStringLiteral("#e0e0e0")));
        // This key shows an icon instead of a text, so the accessible name is what carries "DEL".
        if (key == kbdDelete) {
            button->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("backspace"), keyText, 28));
            button->setIconSize(QSize(28, 28));
            button->setAccessibleName(key);
        } else {
            button->setText(key);
            button->setFont(keyFont);
        }
        connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
        // Index 10, the "0", lands in row 3, column 1, below the "8".
        gridLayout->addWidget(button, int(i / 3), int(i % 3));
        m_keys.append(button);
    }
    column->addWidget(grid, 1);

    // textEdited fires for the user's edits only, not for setText(), so the updates made by
    // press() and setValue() don't come back through typed().
    connect(m_field, &QLineEdit::textEdited, this, &NumericKeyboardWidget::typed);
    if (m_mode == Mode::Dialog)
        connect(m_field, &QLineEdit::returnPressed, this, &NumericKeyboardWidget::submitted);
    if (m_controller) {
        connect(m_controller, &widget::TextController::textChanged, m_field,
                [this](const QString &text) {
                    // When typed() sends the field's own text to the controller, the texts already
                    // match and the field is left alone. Setting it again would throw the cursor
                    // to the end in the middle of an edit.
                    if (m_field->text() != text)
                        m_field->setText(text);
                });
    }
    setValue(value);
}

void NumericKeyboardWidget::setValue(const QString &value)
{
    if (m_controller)
        m_controller->setText(value);
    m_field->setText(value);
}

// The controller wins over the field, so a change made to it from outside is what the next key
// press builds on. Once the controller is destroyed, the QPointer is null and the field's text is
// used.
QString NumericKeyboardWidget::text() const
{
    return m_controller ? m_controller->text() : m_field->text();
}

QPushButton *NumericKeyboardWidget::keyButton(const QString &key) const
{
    const qsizetype index = keys().indexOf(key);
    return index < 0 ? nullptr : m_keys.at(index);
}

// Keys work at the end of the text, wherever the cursor stands in the field. Nothing is checked
// here: "1.2" followed by "." gives "1.2.", and `onChange` receives it. "DEL" on an empty text
// returns early and reports nothing.
void NumericKeyboardWidget::press(const QString &key)
{
    QString current = text();
    if (key == kbdDelete) {
        if (current.isEmpty())
            return;
        current.chop(1);
    } else {
        current.append(key);
    }
    if (m_controller)
        m_controller->setText(current);
    m_field->setText(current);
    // The panel stays quiet while a deletion leaves a trailing ".": "12.5" to "12." keeps the
    // amount the caller already holds.
    if (m_mode == Mode::Panel && key == kbdDelete && current.endsWith(QLatin1Char('.')))
        return;
    if (m_onChange)
        m_onChange(current);
}

void NumericKeyboardWidget::typed(const QString &text)
{
    if (m_controller)
        m_controller->setText(text);
    if (m_onChange)
        m_onChange(text);
}

// Read-only stops typing but not setText(), so the on-screen keys still fill the field. In dialog
// mode the field stays editable at any width.
void NumericKeyboardWidget::applyWindowWidth()
{
    // On a narrow window the system keyboard would cover the keypad: the keys are the input.
    m_field->setReadOnly(m_mode == Mode::Panel && Responsive::isMobileView(this));
}

// A panel can be shown again under another window, so the filter moves from the old window to the
// new one. The QPointer turns null if the old window has been destroyed, which the inner test
// covers.
void NumericKeyboardWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window's width decides, so the panel follows the window's resizes.
    if (m_watchedWindow != window()) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    applyWindowWidth();
    if (m_mode == Mode::Dialog) {
        // The field is the context object of the queued call below, so the call is dropped if the
        // field is destroyed before it runs.
        m_field->setFocus(Qt::OtherFocusReason);
        // After the dialog has given its first focus (which selects the whole text): typing goes
        // on from the end of the start value instead of replacing it.
        QMetaObject::invokeMethod(
            m_field,
            [field = m_field] {
                field->deselect();
                field->end(false);
            },
            Qt::QueuedConnection);
    }
}

// The resize is only observed: the event is passed on to the base class, so the window still
// handles it itself.
bool NumericKeyboardWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        applyWindowWidth();
    return QWidget::eventFilter(watched, event);
}

// Created on first use. The QPointer notices when the application object has deleted the
// controller, so no dangling pointer is kept.
widget::TextController &NumericKeyboard::valueController()
{
    // Owned by the application object, so that it goes before Qt does.
    static QPointer<widget::TextController> shared;
    if (!shared)
        shared = new widget::TextController(QString(), QCoreApplication::instance());
    return *shared;
}

// Confirming and closing with the cross both end in the same return, so the caller gets the
// current text either way and can't tell the two apart from the result. After the wait only the
// static controller is read and no member of this object, since the dialog has copied the
// callbacks it needs.
QCoro::Task<QString> NumericKeyboard::open(QWidget *context) const
{
    valueController().setText(keypadStartText(value));
    QWidget *window = context ? context->window() : nullptr;
    auto *dialog = new NumericKeyboardDialog(window, *this);
    // The dialog deletes itself on closing, so it must not be touched after the wait.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    auto finished = widget::dialogFinished(dialog);
    co_await std::move(finished);
    const QString text = valueController().text();
    co_return text.isEmpty() ? QStringLiteral("0") : text;
}

// The panel starts from the text in the shared controller and not from `setup.value`, which open()
// has already converted and stored there.
NumericKeyboardDialog::NumericKeyboardDialog(QWidget *window, const NumericKeyboard &setup)
    : core::OverlayDialog(window, false)
    , m_onSubmit(setup.onSubmit)
{
    setObjectName(QStringLiteral("numericKeyboardDialog"));
    auto *content = new QWidget(card());
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(10);

    auto *titleRow = new QHBoxLayout;
    m_title = new QLabel(setup.title.value_or(core::Lang::txt(QStringLiteral("deger_guncelle"))),
                         content);
    m_title->setObjectName(QStringLiteral("keypadTitle"));
    m_title->setFont(widget::style::font(18, 600));
    m_title->setWordWrap(true);
    titleRow->addWidget(m_title, 1);
    m_close = new QToolButton(content);
    m_close->setObjectName(QStringLiteral("keypadClose"));
    m_close->setAutoRaise(true);
    m_close->setIconSize(QSize(24, 24));
    m_close->setIcon(
        tmpl::MaterialIcon::icon(QStringLiteral("close"), widget::style::scheme().onSurface, 24));
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setFocusPolicy(Qt::NoFocus);
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);
    titleRow->addWidget(m_close, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    auto *body = new QWidget(content);
    const bool withConfirm = setup.confirmContent.has_value();
    body->setFixedSize(kbdWidth, withConfirm ? kbdHeightWithConfirm : kbdHeightWithoutConfirm);
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(10);
    m_panel = new NumericKeyboardWidget(NumericKeyboard::valueController().text(), setup.flag,
                                        setup.onChange, &NumericKeyboard::valueController(), body,
                                        NumericKeyboardWidget::Mode::Dialog);
    bodyColumn->addWidget(m_panel, 1);
    // `submit` calls the handler without a test of its own, and calling an empty std::function
    // throws, so both connections test it first. Without a handler, a click on the confirm button
    // leaves the dialog open.
    connect(m_panel, &NumericKeyboardWidget::submitted, this, [this] {
        if (m_onSubmit)
            submit();
    });
    if (withConfirm) {
        m_confirm = new QPushButton(*setup.confirmContent, body);
        m_confirm->setObjectName(QStringLiteral("keypadConfirm"));
        m_confirm->setFixedHeight(kbdConfirmHeight);
        m_confirm->setFocusPolicy(Qt::NoFocus);
        m_confirm->setFont(widget::style::font(16, 600));
        const widget::SchemeColors scheme = widget::style::scheme();
        m_confirm->setStyleSheet(
            QStringLiteral("QPushButton{border:none;border-radius:8px;background:%1;color:%2;}")
                .arg(scheme.primary.isValid() ? scheme.primary.name() : QStringLiteral("#256bff"),
                     scheme.onPrimary.isValid() ? scheme.onPrimary.name()
                                                : QStringLiteral("#ffffff")));
        connect(m_confirm, &QPushButton::clicked, this, [this] {
            if (m_onSubmit)
                submit();
        });
        bodyColumn->addWidget(m_confirm);
    }
    column->addWidget(body, 0, Qt::AlignHCenter);
    cardLayout()->addWidget(content);
}

// The handler runs while the dialog is still open; accept() follows, and with it the end of the
// wait in open().
void NumericKeyboardDialog::submit()
{
    m_onSubmit(m_panel->text());
    accept();
}

} // namespace norvikmarket
