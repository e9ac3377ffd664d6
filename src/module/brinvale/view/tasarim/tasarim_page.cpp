#include "module/brinvale/view/tasarim/tasarim_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/brinvale/view/tasarim/editor_canvas.h"
#include "module/brinvale/view/tasarim/editor_toolbar.h"
#include "module/brinvale/view/tasarim/layers_panel.h"
#include "module/brinvale/view/tasarim/properties_panel.h"
#include "page/awaited_save.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/print/tasarim_preview.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace brinvale::tasarim {

using core::Lang;

namespace {

void tasarimNotice(QWidget *page, const QString &text)
{
    widget::Template::showToastAlert(page, text,
                                     {.type = QStringLiteral("info"), .useTranslate = false});
}

QWidget *tasarimColumn(QWidget *content, int width, bool borderAfter, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("tasarimKolon"));
    frame->setFixedWidth(width);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // The border faces the canvas; the layout mirrors it with the columns in right to left.
    frame->setStyleSheet(
        QStringLiteral("QFrame#tasarimKolon{background:%1;border:none;"
                       "border-%2:1px solid %3;}")
            .arg(colors.surface.name(),
                 QLatin1String(borderAfter == (parent->layoutDirection() == Qt::LeftToRight)
                                   ? "right"
                                   : "left"),
                 colors.outline.lighter(130).name()));
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(content);
    return frame;
}

} // namespace

CiktiTasarimPage::CiktiTasarimPage(std::optional<widget::TasarimModel> initial,
                                   QList<widget::DynamicParameter> parameters, SaveCallback onSave,
                                   QWidget *parent)
    : QWidget(parent)
    , m_controller(new EditorController(std::move(parameters), std::move(initial), this))
    , m_onSave(std::move(onSave))
{
    setObjectName(QStringLiteral("ciktiTasarimPage"));
    m_savedSnapshot = m_controller->snapshot();
    QPointer<CiktiTasarimPage> self(this);
    const auto run = [self](QCoro::Task<> (CiktiTasarimPage::*action)(), const char *what) {
        return [self, action, what] {
            if (self)
                core::fireAndForget((self->*action)(), what);
        };
    };
    m_toolbar =
        new EditorToolbar(m_controller,
                          {.onClose =
                               [self] {
                                   if (self)
                                       core::fireAndForget(
                                           [](QPointer<CiktiTasarimPage> page) -> QCoro::Task<> {
                                               co_await page->close();
                                           }(self),
                                           "close design editor");
                               },
                           .onShowJson = run(&CiktiTasarimPage::showJson, "show design json"),
                           .onLoadJson = run(&CiktiTasarimPage::loadJson, "load design json"),
                           .onPreview = run(&CiktiTasarimPage::preview, "preview design"),
                           .onSave =
                               [self] {
                                   if (self && !self->m_saving)
                                       core::fireAndForget(
                                           [](QPointer<CiktiTasarimPage> page) -> QCoro::Task<> {
                                               co_await page->save();
                                           }(self),
                                           "save design");
                               }},
                          this);
    m_layers = new LayersPanel(m_controller, this);
    m_canvas = new EditorCanvas(m_controller, this);
    m_properties = new PropertiesPanel(m_controller, this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_toolbar);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    m_layersColumn = tasarimColumn(m_layers, 240, true, this);
    m_propertiesColumn = tasarimColumn(m_properties, 320, false, this);
    row->addWidget(m_layersColumn);
    row->addWidget(m_canvas, 1);
    row->addWidget(m_propertiesColumn);
    column->addLayout(row, 1);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, tmpl::getColors().surface.darker(106));
    setPalette(palette);
    m_canvas->view()->setFocus();
}

void CiktiTasarimPage::resizeEvent(QResizeEvent *event)
{
    // The columns keep 240 and 320 pixels on a wide window; on a narrow one they give up room
    // so that the canvas keeps a useful width.
    const int width = event->size().width();
    m_layersColumn->setFixedWidth(std::clamp(width * 22 / 100, 150, 240));
    m_propertiesColumn->setFixedWidth(std::clamp(width * 30 / 100, 280, 320));
    QWidget::resizeEvent(event);
}

void CiktiTasarimPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // The page in view at first, wherever the window is narrow.
    QTimer::singleShot(0, m_canvas->view(), [view = m_canvas->view()] {
        view->ensureVisible(QRectF(view->scenePointOf(0, 0), QSizeF(1, 1)), 24, 24);
    });
}

bool CiktiTasarimPage::hasUnsavedChanges() const
{
    return m_controller->snapshot() != m_savedSnapshot;
}

QCoro::Task<bool> CiktiTasarimPage::save()
{
    if (m_saving)
        co_return false;
    QPointer<CiktiTasarimPage> self(this);
    const QByteArray sent = m_controller->snapshot();
    core::OrderedJsonObject design = m_controller->toJson();
    SaveCallback call = m_onSave;
    core::SaveFailure failure;
    failure.show = [self](const QString &text) {
        if (self)
            tasarimNotice(self, Lang::txt(QStringLiteral("kaydetme_basarisiz")) +
                                    QStringLiteral(": ") + text);
    };
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this,
        {.set =
             [self](bool busy) {
                 if (!self)
                     return;
                 self->m_saving = busy;
                 self->m_toolbar->setSaving(busy);
             }},
        [call, design]() -> QCoro::Task<core::RestResult> { return call(design); },
        std::move(failure));
    const std::optional<core::RestResult> result = co_await std::move(saving);
    if (!self || !result)
        co_return false;
    self->m_savedSnapshot = sent;
    tasarimNotice(self, Lang::txt(QStringLiteral("kaydedildi")));
    emit self->saved();
    co_return true;
}

void CiktiTasarimPage::applyJson(const QString &text)
{
    try {
        m_controller->loadJson(text);
    } catch (const widget::TasarimFormatError &error) {
        tasarimNotice(this, Lang::txt(QStringLiteral("json_yuklenemedi")) + QStringLiteral(": ") +
                                error.message());
    }
}

QCoro::Task<> CiktiTasarimPage::showJson()
{
    QPointer<CiktiTasarimPage> self(this);
    const QString shown = m_controller->exportJson();
    QCoro::Task<std::optional<QString>> asking =
        JsonDialog::ask(this, shown, Lang::txt(QStringLiteral("tasarim_json")));
    const std::optional<QString> text = co_await std::move(asking);
    if (self && text && *text != shown)
        self->applyJson(*text);
}

QCoro::Task<> CiktiTasarimPage::loadJson()
{
    QPointer<CiktiTasarimPage> self(this);
    QCoro::Task<std::optional<QString>> asking =
        JsonDialog::ask(this, QString(), Lang::txt(QStringLiteral("json_yukle")));
    const std::optional<QString> text = co_await std::move(asking);
    if (self && text && !text->trimmed().isEmpty())
        self->applyJson(*text);
}

QCoro::Task<> CiktiTasarimPage::preview()
{
    // The frames of the selection are not part of the design.
    m_controller->clearSelection();
    QCoro::Task<> showing = widget::PreviewDialog::show(this, m_controller->model());
    co_await std::move(showing);
}

QCoro::Task<bool> CiktiTasarimPage::close()
{
    QPointer<CiktiTasarimPage> self(this);
    if (hasUnsavedChanges()) {
        QPointer<QMessageBox> question = new QMessageBox(
            QMessageBox::Question, Lang::txt(QStringLiteral("kaydedilmemis_degisiklikler")),
            Lang::txt(QStringLiteral("kaydedilmemis_degisiklikler_soru")), QMessageBox::NoButton,
            window());
        question->setObjectName(QStringLiteral("kaydedilmemisSoru"));
        QPushButton *saveButton =
            question->addButton(Lang::txt(QStringLiteral("kaydet")), QMessageBox::AcceptRole);
        saveButton->setObjectName(QStringLiteral("kaydet"));
        QPushButton *discardButton = question->addButton(
            Lang::txt(QStringLiteral("degisiklikleri_at")), QMessageBox::DestructiveRole);
        discardButton->setObjectName(QStringLiteral("degisiklikleriAt"));
        QPushButton *stayButton = question->addButton(Lang::txt(QStringLiteral("duzenlemeye_don")),
                                                      QMessageBox::RejectRole);
        stayButton->setObjectName(QStringLiteral("duzenlemeyeDon"));
        question->setDefaultButton(saveButton);
        m_question = question;
        question->open();
        co_await widget::dialogFinished(question.data());
        if (!question || !self)
            co_return false;
        QAbstractButton *answer = question->clickedButton();
        question->deleteLater();
        if (answer == discardButton) {
            // Closing without saving.
        } else if (answer == saveButton) {
            QCoro::Task<bool> saving = self->save();
            if (!co_await std::move(saving) || !self)
                co_return false;
        } else {
            co_return false;
        }
    }
    if (!self)
        co_return false;
    co_return core::Navigator::popFrom(self);
}

} // namespace brinvale::tasarim
