#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <optional>

class QVBoxLayout;
class QLabel;

namespace shell {

//! The unread system announcements, one at a time; acknowledging one shows the next from a
//! fresh list, and when none is left the program starts again at its first screen.
class SistemDuyuruPage final : public QWidget
{
    Q_OBJECT
public:
    explicit SistemDuyuruPage(QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    bool isConfirming() const { return m_confirming; }
    bool loadFailed() const { return m_loadFailed; }
    std::optional<QJsonObject> currentAnnouncement() const { return m_current; }
    int unreadCount() const { return m_unreadCount; }
    //! The title as the app bar shows it.
    QString shownTitle() const;

    //! The acknowledge button.
    void confirm();
    //! Loads the unread list again (also the retry after a failed load).
    void reload();

    //! An embedded page's address with "ac" (the club) and "ui" (the signed-in user) in its
    //! query, replacing parameters of those names; an empty or unreadable address unchanged.
    static QString buildUrl(const QString &url);
    //! The description as shown: line breaks become "<br>".
    static QString htmlText(QString text);

signals:
    void rebuilt();

private:
    void rebuild();
    QWidget *buildBody(const QJsonObject &announcement);
    QWidget *buildGallery(const QJsonArray &gallery);
    void handleItemTap(const QString &html, const QString &link);
    static QCoro::Task<> load(QPointer<SistemDuyuruPage> self);
    static QCoro::Task<> confirmTask(QPointer<SistemDuyuruPage> self);

    bool m_loading = true;
    bool m_confirming = false;
    bool m_loadFailed = false;
    int m_unreadCount = 0;
    int m_selectedIndex = 0;
    std::optional<QJsonObject> m_current;
    QLabel *m_title = nullptr;
    QLabel *m_pill = nullptr;
    QWidget *m_body = nullptr;
};

} // namespace shell
