#include "web/editor/html_editor_widget.h"

#include "core/i18n/lang.h"
#include "web/editor/html_editor_bridge.h"
#include "web/web_engine.h"
#include "widget/display/busy_spinner.h"
#include "widget/style/style.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <array>
#include <utility>

Q_LOGGING_CATEGORY(lcHtmlEditor, "stravon.web.editor", QtInfoMsg)

namespace web {

namespace {

// The editor document and everything it loads live in the program's resources: it works
// without a network and runs no script from anywhere else.
const QUrl &documentUrl()
{
    static const QUrl url(QStringLiteral("qrc:/web/editor/editor.html"));
    return url;
}

// When the ready report never comes, the cover goes this long after the document loaded.
constexpr int kCoverFallbackMs = 3000;

struct DocumentText
{
    const char *name; // as the document names it
    const char *key;  // translation key
};

constexpr std::array kDocumentTexts{
    DocumentText{"placeholder", "editor_icerik_yazin"},
    DocumentText{"heading1", "editor_baslik_1"},
    DocumentText{"heading2", "editor_baslik_2"},
    DocumentText{"heading3", "editor_baslik_3"},
    DocumentText{"normal", "editor_normal"},
    DocumentText{"bold", "editor_kalin"},
    DocumentText{"italic", "editor_italik"},
    DocumentText{"underline", "editor_alti_cizili"},
    DocumentText{"strike", "editor_ustu_cizili"},
    DocumentText{"color", "editor_yazi_rengi"},
    DocumentText{"background", "editor_arka_plan_rengi"},
    DocumentText{"align", "editor_hizalama"},
    DocumentText{"orderedList", "editor_numarali_liste"},
    DocumentText{"bulletList", "editor_madde_listesi"},
    DocumentText{"outdent", "editor_girinti_azalt"},
    DocumentText{"indent", "editor_girinti_artir"},
    DocumentText{"clean", "editor_bicimi_temizle"},
    DocumentText{"visit", "editor_baglanti"},
    DocumentText{"enterLink", "editor_baglanti_girin"},
    DocumentText{"edit", "editor_duzenle"},
    DocumentText{"remove", "editor_kaldir"},
    DocumentText{"save", "editor_kaydet"},
};

QVariantMap documentTexts()
{
    QVariantMap texts;
    for (const DocumentText &text : kDocumentTexts)
        texts.insert(QLatin1String(text.name), core::Lang::txt(QLatin1String(text.key)));
    return texts;
}

// The editor document's page: it shows that document and nothing else (no link is followed,
// no window opens), and its console goes to the log.
class EditorPage final : public QWebEnginePage
{
public:
    EditorPage(QWebEngineProfile *profile, QObject *parent)
        : QWebEnginePage(profile, parent)
    {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        const bool accepted =
            isMainFrame && type != NavigationTypeLinkClicked && url == documentUrl();
        if (!accepted)
            qCDebug(lcHtmlEditor) << "Navigation refused in the editor, kind" << type;
        return accepted;
    }

    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message,
                                  int lineNumber, const QString &) override
    {
        qCDebug(lcHtmlEditor).noquote()
            << "Quill Editor: " << message << "(line" << lineNumber << ")";
    }
};

// The white cover over the box while the editor loads: the spinner above the loading text,
// inside the same rounded border the document draws.
class LoadingCover final : public QWidget
{
public:
    explicit LoadingCover(QWidget *parent)
        : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setSpacing(12);
        layout->addStretch();
        layout->addWidget(new widget::BusySpinner(28, widget::BusySpinner::Look{3}, this), 0,
                          Qt::AlignHCenter);
        auto *label = new QLabel(core::Lang::txt(QStringLiteral("editor_yukleniyor")), this);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: #616161; background: transparent;"));
        layout->addWidget(label);
        layout->addStretch();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        painter.fillPath(box, Qt::white);
        painter.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 1));
        painter.drawPath(box);
    }
};

} // namespace

HtmlEditorWidget::HtmlEditorWidget(const QString &initialHtml, ChangeCallback onChange,
                                   ReadyCallback onReady, int height, QWidget *parent)
    : QWidget(parent)
    , m_onChange(std::move(onChange))
    , m_onReady(std::move(onReady))
    , m_content(initialHtml)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    buildNativeWebView();
    m_cover = new LoadingCover(this);
    m_cover->setGeometry(rect());
    m_cover->raise();
}

HtmlEditorWidget::~HtmlEditorWidget()
{
    // The bridge goes first, so that no report of the document reaches a half-destroyed box.
    delete m_bridge;
    m_bridge = nullptr;
}

QWebEnginePage *HtmlEditorWidget::page() const
{
    return m_view ? m_view->page() : nullptr;
}

void HtmlEditorWidget::buildNativeWebView()
{
    // The profile first: making it decides how the engine starts (see sharedProfile).
    QWebEngineProfile *profile = sharedProfile();
    m_view = new QWebEngineView(this);
    auto *page = new EditorPage(profile, m_view);
    page->setBackgroundColor(Qt::transparent);
    QWebEngineSettings *settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    m_view->setPage(page);
    m_view->setGeometry(rect());
    setFocusProxy(m_view);
    setupHandlers();

    // Only the editing actions: reload or back would throw the editor's content away.
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, &HtmlEditorWidget::showContextMenu);
    const std::array<std::pair<QWebEnginePage::WebAction, const char *>, 6> actionTexts{{
        {QWebEnginePage::Undo, "editor_geri_al"},
        {QWebEnginePage::Redo, "editor_yinele"},
        {QWebEnginePage::Cut, "editor_kes"},
        {QWebEnginePage::Copy, "editor_kopyala"},
        {QWebEnginePage::Paste, "editor_yapistir"},
        {QWebEnginePage::SelectAll, "editor_tumunu_sec"},
    }};
    for (const auto &[action, key] : actionTexts)
        page->action(action)->setText(core::Lang::txt(QLatin1String(key)));

    // An engine whose renderer cannot start (or goes) shows nothing but a blank box: the box
    // says so instead, and the form around it goes on with what it holds.
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                if (status == QWebEnginePage::NormalTerminationStatus)
                    return;
                qCWarning(lcHtmlEditor) << "Editor's web engine process ended, status" << status
                                        << "exit code" << exitCode;
                showFailure();
            });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (!ok) {
            qCWarning(lcHtmlEditor) << "Editor document did not load";
            showFailure();
            return;
        }
        QTimer::singleShot(kCoverFallbackMs, this, [this] {
            if (m_state.loading)
                setLoading(false);
        });
    });
    page->load(documentUrl());
}

void HtmlEditorWidget::setupHandlers()
{
    m_bridge = new HtmlEditorBridge(documentTexts(), QGuiApplication::isRightToLeft(), this);
    connect(m_bridge, &HtmlEditorBridge::editorReadyReported, this,
            &HtmlEditorWidget::onEditorReady);
    connect(m_bridge, &HtmlEditorBridge::contentChangeReported, this,
            &HtmlEditorWidget::onContentChange);
    auto *channel = new QWebChannel(m_view->page());
    channel->registerObject(QStringLiteral("editorBridge"), m_bridge);
    m_view->page()->setWebChannel(channel);
}

void HtmlEditorWidget::onEditorReady()
{
    // Whatever the box holds goes in now, before the ready callback (which may set content of
    // its own); the document takes typing only after it. A second report (the document loaded
    // again) gets the latest content back.
    emit m_bridge->contentPushed(m_content);
    if (m_state.editorReady)
        return;
    m_state.editorReady = true;
    setLoading(false);
    if (m_onReady)
        m_onReady();
}

void HtmlEditorWidget::onContentChange(const QString &html)
{
    m_state.lastHtml = html;
    m_content = html;
    if (m_onChange)
        m_onChange(html);
}

void HtmlEditorWidget::setContent(const QString &html)
{
    qCDebug(lcHtmlEditor) << "setContent, editor ready:" << m_state.editorReady;
    m_content = html;
    if (!m_state.editorReady) {
        qCDebug(lcHtmlEditor) << "Editor not ready yet: the content goes in once it is";
        return;
    }
    emit m_bridge->contentPushed(html);
}

void HtmlEditorWidget::setLoading(bool loading)
{
    m_state.loading = loading;
    m_cover->setVisible(loading);
    if (loading)
        m_cover->raise();
}

void HtmlEditorWidget::showContextMenu(const QPoint &position)
{
    // The page's own actions, whose enabled states the engine keeps for the clicked spot.
    QWebEnginePage *page = m_view->page();
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(page->action(QWebEnginePage::Undo));
    menu->addAction(page->action(QWebEnginePage::Redo));
    menu->addSeparator();
    menu->addAction(page->action(QWebEnginePage::Cut));
    menu->addAction(page->action(QWebEnginePage::Copy));
    menu->addAction(page->action(QWebEnginePage::Paste));
    menu->addSeparator();
    menu->addAction(page->action(QWebEnginePage::SelectAll));
    menu->popup(m_view->mapToGlobal(position));
}

void HtmlEditorWidget::showFailure()
{
    if (m_state.failed)
        return;
    m_state.failed = true;
    m_state.loading = false;
    m_cover->hide();
    m_view->hide();
    auto *failure = new QLabel(core::Lang::txt(QStringLiteral("editor_baslatilamadi")), this);
    failure->setObjectName(QStringLiteral("htmlEditorFailure"));
    failure->setAlignment(Qt::AlignCenter);
    failure->setWordWrap(true);
    failure->setGeometry(rect());
    failure->show();
    m_failure = failure;
}

void HtmlEditorWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_view->setGeometry(rect());
    m_cover->setGeometry(rect());
    if (m_failure)
        m_failure->setGeometry(rect());
}

} // namespace web
