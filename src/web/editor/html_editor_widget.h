#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QWebEnginePage;
class QWebEngineView;

namespace web {

class HtmlEditorBridge;

//! What an editor box knows of its editor.
struct HtmlEditorWidgetState
{
    //! The last HTML the editor reported; empty until the user first changes something.
    QString lastHtml;
    //! The cover with its spinner shows while set.
    bool loading = true;
    //! Set once the editor has reported that it takes content.
    bool editorReady = false;
    //! The engine could not show the editor (its document did not load, or its renderer did not
    //! start or went): the box shows that in place of the editor.
    bool failed = false;
};

//! The rich-text editor that forms embed where a text is stored as HTML: a box of a fixed
//! height holding a web view with the editor document that ships inside the program (Quill in
//! its "snow" theme). The box fills the editor with the form's HTML once it is ready and hands
//! every change the user makes back as the editor's whole HTML. Until the content is in, the
//! editor takes no typing, so nothing typed can replace the stored text.
class HtmlEditorWidget : public QWidget
{
    Q_OBJECT
public:
    using ChangeCallback = std::function<void(const QString &html)>;
    using ReadyCallback = std::function<void()>;

    //! `height` is the box's height (the forms use 300 and 500); either callback may be empty.
    HtmlEditorWidget(const QString &initialHtml, ChangeCallback onChange, ReadyCallback onReady,
                     int height, QWidget *parent = nullptr);
    ~HtmlEditorWidget() override;

    //! Puts HTML into the editor in place of what it holds. Given before the editor is ready, it
    //! is kept and set the moment it is; the last one given wins over the initial HTML. The
    //! change callback does not hear of it.
    void setContent(const QString &html);

    const HtmlEditorWidgetState &state() const { return m_state; }
    //! The web view showing the editor document.
    QWebEngineView *view() const { return m_view; }
    //! The page of the editor document.
    QWebEnginePage *page() const;
    //! What shows in place of the editor once `state().failed`; null before.
    QWidget *failureView() const { return m_failure; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildNativeWebView();
    void setupHandlers();
    void onEditorReady();
    void onContentChange(const QString &html);
    void setLoading(bool loading);
    void showFailure();
    void showContextMenu(const QPoint &position);

    ChangeCallback m_onChange;
    ReadyCallback m_onReady;
    //! What the editor is to hold once it is ready: the initial HTML, or the last setContent.
    QString m_content;
    HtmlEditorWidgetState m_state;
    QWebEngineView *m_view = nullptr;
    HtmlEditorBridge *m_bridge = nullptr;
    QWidget *m_cover = nullptr;
    QWidget *m_failure = nullptr;
};

} // namespace web
