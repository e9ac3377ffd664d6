#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace web {

//! The object the editor document reaches through the web channel. The document's calls leave it
//! as signals for the editor box; the box's content reaches the document through contentPushed,
//! as a string the channel carries, never as script text.
class HtmlEditorBridge final : public QObject
{
    Q_OBJECT
    //! The document's texts in the program's language, by the name the document uses.
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
    //! Whether the toolbar and the empty editor run right to left.
    Q_PROPERTY(bool rightToLeft READ rightToLeft CONSTANT)

public:
    HtmlEditorBridge(QVariantMap texts, bool rightToLeft, QObject *parent = nullptr);

    QVariantMap texts() const { return m_texts; }
    bool rightToLeft() const { return m_rightToLeft; }

public slots:
    //! Called by the document once its editor takes content.
    void onEditorReady();
    //! Called by the document with the editor's whole HTML after a change the user made.
    void onContentChange(const QString &html);

signals:
    void editorReadyReported();
    void contentChangeReported(const QString &html);
    //! Replaces the editor's content in the document.
    void contentPushed(const QString &html);

private:
    QVariantMap m_texts;
    bool m_rightToLeft = false;
};

} // namespace web
