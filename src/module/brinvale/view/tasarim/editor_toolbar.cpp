/*
 * Builds the editor's toolbar and a modal dialog for reading, copying and editing the design's
 * JSON as text. Buttons either call the controller directly or run one of the callbacks in
 * `actions`; the controller answers with changed(), and sync() brings the enabled states, the zoom
 * text and the snapping box in line with it. The width seen in resizeEvent() decides whether the
 * two JSON buttons stand in the row or fold into a menu. JsonDialog::ask() opens the dialog and
 * hands back its result once it has finished.
 */
#include "module/brinvale/view/tasarim/editor_toolbar.h"

#include "core/i18n/lang.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/divider.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace brinvale::tasarim {

using core::Lang;

namespace {

// `parent` owns the button and is the context of the connection, so the action no longer runs once
// the parent is gone. The icon name doubles as the object name, and an empty `action` makes a
// click do nothing.
QToolButton *toolbarIconButton(QWidget *parent, const char *icon, const QString &tip,
                               std::function<void()> action)
{
    auto *button = new QToolButton(parent);
    button->setIcon(tmpl::MaterialIcon::icon(QLatin1String(icon), tmpl::getColors().onSurface, 20));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setObjectName(QLatin1String(icon));
    QObject::connect(button, &QToolButton::clicked, parent, [action = std::move(action)] {
        if (action)
            action();
    });
    return button;
}

QWidget *toolbarDivider(QWidget *parent)
{
    QFrame *line = widget::divider(parent, widget::DividerLook().vertical().framedLine().withColour(
                                               tmpl::getColors().outline));
    // The groups stand 12 pixels apart, the line between them.
    line->setFixedWidth(12);
    return line;
}

} // namespace

// The button handlers capture `controller` as a bare pointer, so it must live as long as the
// toolbar can be used. The callbacks are copied into the handlers; `actions` itself need not live
// on.
EditorToolbar::EditorToolbar(EditorController *controller, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("tasarimToolbar"));
    setFixedHeight(44);
    // Without this a plain child widget does not paint its palette's window colour.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, tmpl::getColors().surface);
    setPalette(palette);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(2);
    const tmpl::ColorScheme &colors = tmpl::getColors();

    m_close = toolbarIconButton(this, "close", Lang::txt(QStringLiteral("kapat")), actions.onClose);
    row->addWidget(m_close);
    row->addWidget(toolbarDivider(this));
    m_undo = toolbarIconButton(this, "undo",
                               Lang::txt(QStringLiteral("geri_al")) + QStringLiteral(" (Ctrl+Z)"),
                               [controller] { controller->undo(); });
    m_redo = toolbarIconButton(
        this, "redo", Lang::txt(QStringLiteral("yinele")) + QStringLiteral(" (Ctrl+Shift+Z)"),
        [controller] { controller->redo(); });
    row->addWidget(m_undo);
    row->addWidget(m_redo);
    row->addWidget(toolbarDivider(this));
    m_zoomOut = toolbarIconButton(this, "zoom_out", Lang::txt(QStringLiteral("uzaklastir")),
                                  [controller] { controller->zoomOut(); });
    m_zoomText = new QLabel(this);
    m_zoomText->setObjectName(QStringLiteral("zoomText"));
    m_zoomText->setFixedWidth(52);
    m_zoomText->setAlignment(Qt::AlignCenter);
    m_zoomIn = toolbarIconButton(this, "zoom_in", Lang::txt(QStringLiteral("yakinlastir")),
                                 [controller] { controller->zoomIn(); });
    m_zoomReset =
        toolbarIconButton(this, "center_focus_strong", Lang::txt(QStringLiteral("yuzde_yuz")),
                          [controller] { controller->resetZoom(); });
    row->addWidget(m_zoomOut);
    row->addWidget(m_zoomText);
    row->addWidget(m_zoomIn);
    row->addWidget(m_zoomReset);
    row->addWidget(toolbarDivider(this));
    m_duplicate = toolbarIconButton(this, "content_copy", Lang::txt(QStringLiteral("cogalt")),
                                    [controller] { controller->duplicateSelected(); });
    m_delete = toolbarIconButton(this, "delete_outline", Lang::txt(QStringLiteral("sil")),
                                 [controller] { controller->removeSelected(); });
    row->addWidget(m_duplicate);
    row->addWidget(m_delete);
    row->addWidget(toolbarDivider(this));
    m_showJson = toolbarIconButton(this, "code", Lang::txt(QStringLiteral("json_goruntule")),
                                   actions.onShowJson);
    m_loadJson = toolbarIconButton(this, "upload_file", Lang::txt(QStringLiteral("json_yukle")),
                                   actions.onLoadJson);
    row->addWidget(m_showJson);
    row->addWidget(m_loadJson);
    // A narrow window keeps the JSON actions in a menu of their own.
    m_more = toolbarIconButton(this, "more_horiz",
                               Lang::txt(QStringLiteral("json_goruntule")) + QStringLiteral(", ") +
                                   Lang::txt(QStringLiteral("json_yukle")),
                               {});
    auto *moreMenu = new QMenu(m_more);
    moreMenu->addAction(tmpl::MaterialIcon::icon(QStringLiteral("code"), colors.onSurface, 20),
                        Lang::txt(QStringLiteral("json_goruntule")), this,
                        [onShowJson = actions.onShowJson] {
                            if (onShowJson)
                                onShowJson();
                        });
    moreMenu->addAction(
        tmpl::MaterialIcon::icon(QStringLiteral("upload_file"), colors.onSurface, 20),
        Lang::txt(QStringLiteral("json_yukle")), this, [onLoadJson = actions.onLoadJson] {
            if (onLoadJson)
                onLoadJson();
        });
    m_more->setMenu(moreMenu);
    // The button has no action of its own: pressing it opens the menu at once.
    m_more->setPopupMode(QToolButton::InstantPopup);
    m_more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator{image:none;}"));
    // Hidden widgets take no room in the row, so the toolbar starts in its inline form.
    // fitJsonActions() and minimumSizeHint() read this button's hidden state to know which form is
    // shown.
    m_more->hide();
    row->addWidget(m_more);
    row->addWidget(toolbarDivider(this));

    m_preview =
        new QPushButton(tmpl::MaterialIcon::icon(QStringLiteral("preview"), colors.primary, 18),
                        Lang::txt(QStringLiteral("onizle")), this);
    m_preview->setObjectName(QStringLiteral("onizle"));
    connect(m_preview, &QPushButton::clicked, this, [onPreview = actions.onPreview] {
        if (onPreview)
            onPreview();
    });
    m_save = new QPushButton(tmpl::MaterialIcon::icon(QStringLiteral("save"), colors.onPrimary, 18),
                             Lang::txt(QStringLiteral("kaydet")), this);
    m_save->setObjectName(QStringLiteral("kaydet"));
    // The disabled colour shows that setSaving() has blocked the button.
    m_save->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;"
                       "border-radius:4px;padding:6px 14px;}"
                       "QPushButton:disabled{background:%3;}")
            .arg(colors.primary.name(), colors.onPrimary.name(), colors.outline.name()));
    connect(m_save, &QPushButton::clicked, this, [onSave = actions.onSave] {
        if (onSave)
            onSave();
    });
    row->addWidget(m_preview);
    row->addSpacing(6);
    row->addWidget(m_save);
    row->addStretch(1);
    auto *snapLabel = new QLabel(Lang::txt(QStringLiteral("yardimci_cizgi")), this);
    QFont small = snapLabel->font();
    // Whole-number arithmetic: 33 / 4 is 8, plus 1 gives 9 points.
    small.setPointSize(11 * 3 / 4 + 1);
    snapLabel->setFont(small);
    m_snap = new QCheckBox(this);
    m_snap->setObjectName(QStringLiteral("yardimciCizgi"));
    // sync() also sets the box, which fires toggled(); comparing first keeps that from being
    // written back and announced again.
    connect(m_snap, &QCheckBox::toggled, this, [controller](bool on) {
        if (on != controller->snapEnabled())
            controller->setSnapEnabled(on);
    });
    row->addWidget(snapLabel);
    row->addWidget(m_snap);
    m_snapLabel = snapLabel;
    m_snap->setToolTip(snapLabel->text());

    connect(controller, &EditorController::changed, this, &EditorToolbar::sync);
    // Fills in the starting state, since the connection above brings only notifications sent from
    // now on.
    sync();
}

void EditorToolbar::resizeEvent(QResizeEvent *event)
{
    // On a narrow window the switch stands alone, its name in its tooltip.
    m_snapLabel->setVisible(event->size().width() >= 820);
    // Comes after the label's change, because the minimum width measured there depends on whether
    // the label is shown.
    fitJsonActions(event->size().width());
    QWidget::resizeEvent(event);
}

// Gives the width of the tightest form, JSON buttons folded and label hidden, whatever is shown
// now. A hint taken from the present form would keep a parent layout from shrinking the bar far
// enough to fold.
QSize EditorToolbar::minimumSizeHint() const
{
    const int spacing = layout()->spacing();
    int width = layout()->minimumSize().width();
    // Folding swaps two buttons and a gap for one button: with hints of 28 and a spacing of 2,
    // that is 28 - 28 - 28 - 2 = -30. isHidden() is asked rather than isVisible(), which stays
    // false for the children until the window is shown.
    if (m_more->isHidden())
        width += m_more->sizeHint().width() - m_showJson->sizeHint().width() -
                 m_loadJson->sizeHint().width() - spacing;
    if (!m_snapLabel->isHidden())
        width -= m_snapLabel->minimumSizeHint().width() + spacing;
    return {width, QWidget::minimumSizeHint().height()};
}

// Works out what the inline form needs whichever form is shown, so both directions switch at the
// same width. If the folded row needs 700 and each button 28 with a spacing of 2, the inline form
// needs 730: at 729 the menu stays, at 730 the buttons return.
void EditorToolbar::fitJsonActions(int width)
{
    const int spacing = layout()->spacing();
    int inlineWidth = layout()->minimumSize().width();
    if (!m_more->isHidden())
        inlineWidth += m_showJson->sizeHint().width() + m_loadJson->sizeHint().width() + spacing -
                       m_more->sizeHint().width();
    const bool fits = width >= inlineWidth;
    // The right form is already shown; returning spares the layout needless work during a resize.
    if (fits == m_more->isHidden())
        return;
    m_showJson->setVisible(fits);
    m_loadJson->setVisible(fits);
    m_more->setVisible(!fits);
}

// Affects the save button alone; the caller has to pass false again when saving ends, whether it
// succeeded or not.
void EditorToolbar::setSaving(bool saving)
{
    m_save->setEnabled(!saving);
}

void EditorToolbar::sync()
{
    if (m_controller->lastChange().kind == EditorChange::Kind::Bounds)
        return; // a gesture step changes nothing here
    m_undo->setEnabled(m_controller->canUndo());
    m_redo->setEnabled(m_controller->canRedo());
    const bool any = !m_controller->selectedIds().isEmpty();
    m_duplicate->setEnabled(any);
    m_delete->setEnabled(any);
    // Rounded for display only: one step out from 1.0 is 0.8333 and reads 83%.
    m_zoomText->setText(QString::number(qint64(std::round(m_controller->zoom() * 100))) +
                        QStringLiteral("%"));
    if (m_snap->isChecked() != m_controller->snapEnabled())
        m_snap->setChecked(m_controller->snapEnabled());
}

JsonDialog::JsonDialog(const QString &initialText, const QString &title, QWidget *parent)
    : QDialog(parent)
    , m_text(new QPlainTextEdit(this))
    , m_copy(new QPushButton(Lang::txt(QStringLiteral("panoya_kopyala")), this))
    , m_closeButton(new QPushButton(Lang::txt(QStringLiteral("json_kapat")), this))
    , m_apply(new QPushButton(Lang::txt(QStringLiteral("json_uygula")), this))
{
    setObjectName(QStringLiteral("jsonDialog"));
    setWindowTitle(title);
    setModal(true);
    auto *column = new QVBoxLayout(this);
    auto *heading = new QLabel(title, this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    column->addWidget(heading);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSize(12 * 3 / 4 + 1);
    m_text->setFont(mono);
    m_text->setPlainText(initialText);
    m_text->setMinimumSize(600, 400);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // JSON reads left to right in every language.
    m_text->setLayoutDirection(Qt::LeftToRight);
    column->addWidget(m_text, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_copy);
    buttons->addWidget(m_closeButton);
    buttons->addWidget(m_apply);
    m_apply->setDefault(true);
    column->addLayout(buttons);
    connect(m_copy, &QPushButton::clicked, this, [this] {
        // Copies the text as it stands in the field, edits included.
        QApplication::clipboard()->setText(m_text->toPlainText());
        widget::Template::showToastAlert(this, QStringLiteral("json_panoya_kopyalandi"),
                                         {.type = QStringLiteral("info")});
    });
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_apply, &QPushButton::clicked, this, [this] {
        // Stored before accept(), so the text is in place when the code waiting for the dialog
        // resumes. It is passed on as typed, without a check that it is valid JSON.
        m_result = m_text->toPlainText();
        accept();
    });
}

// The strings are taken by value, because a suspended coroutine can outlive its caller's
// arguments; `context` is used only before the wait.
QCoro::Task<std::optional<QString>> JsonDialog::ask(QWidget *context, QString initialText,
                                                    QString title)
{
    // The QPointer turns null when the dialog is destroyed during the wait, for instance along
    // with its parent window; the answer is then none.
    QPointer<JsonDialog> dialog =
        new JsonDialog(initialText, title, context ? context->window() : nullptr);
    // The dialog must survive its closing, as the result is read from it afterwards.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    // open() returns at once, so the event loop keeps running while the coroutine waits.
    dialog->open();
    co_await widget::dialogFinished(dialog.data());
    if (!dialog)
        co_return std::nullopt;
    std::optional<QString> result = dialog->appliedText();
    // Deleted later rather than here, since the coroutine may be resumed from within one of the
    // dialog's own signals.
    dialog->deleteLater();
    co_return result;
}

} // namespace brinvale::tasarim
