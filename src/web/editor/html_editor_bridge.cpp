#include "web/editor/html_editor_bridge.h"

#include <utility>

namespace web {

HtmlEditorBridge::HtmlEditorBridge(QVariantMap texts, bool rightToLeft, QObject *parent)
    : QObject(parent)
    , m_texts(std::move(texts))
    , m_rightToLeft(rightToLeft)
{}

void HtmlEditorBridge::onEditorReady()
{
    emit editorReadyReported();
}

void HtmlEditorBridge::onContentChange(const QString &html)
{
    emit contentChangeReported(html);
}

} // namespace web
