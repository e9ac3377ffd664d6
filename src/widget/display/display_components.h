#pragma once

#include "template/template.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"

#include <QLabel>
#include <QVariant>
#include <QWidget>
#include <optional>

namespace widget {

class ShrinkLabel;
class NetworkImage;

//! A person's round picture from the media server, or a badge with the initials.
class SAvatar : public QWidget
{
    Q_OBJECT
public:
    SAvatar(const QString &avatarUrl, const QString &name, bool isWoman = false,
            std::optional<int> width = {}, std::optional<int> height = {},
            QWidget *parent = nullptr);

    //! "?" for a blank name; else the first letters of the first two words, upper-cased.
    static QString initialsOf(const QString &name);
    //! Pink for women, blue otherwise.
    static QColor accentColor(bool isWoman);
    //! The picture box, or null when the initials badge is shown instead.
    NetworkImage *picture() const { return m_picture; }
    //! The initials badge shown now (in place of the picture or inside it), or null.
    QWidget *badge() const;
    //! Opens a full-size address; by default the photo page over the window.
    static inline std::function<void(QWidget *context, const QString &address)> openPhoto;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *makeBadge(QWidget *parent) const;

    QString m_avatarUrl;
    QString m_name;
    bool m_isWoman;
    int m_width;
    int m_height;
    NetworkImage *m_picture = nullptr;
    QWidget *m_badge = nullptr;
};

//! An `SAvatar` fed from a map with "avatarUrl", "uname" and "isWoman"; nothing without one.
class SAvatarItem : public QWidget
{
    Q_OBJECT
public:
    explicit SAvatarItem(const std::optional<QVariantMap> &avatar, std::optional<int> width = {},
                         std::optional<int> height = {}, QWidget *parent = nullptr);
    SAvatar *avatar() const { return m_avatar; }

private:
    SAvatar *m_avatar = nullptr;
};

//! Options of `SImage`.
struct SImageOptions
{
    QVariant url{};
    tmpl::ImageFit fit = tmpl::ImageFit::Fill;
    QWidget *placeholder = nullptr;
    std::optional<int> width{};
    std::optional<int> height{};
    std::optional<bool> thumb{};
};

//! A stored picture from the media server with a loading panel, a fallback and a placeholder.
class SImage : public QWidget
{
    Q_OBJECT
public:
    using Options = SImageOptions;
    explicit SImage(Options options, QWidget *parent = nullptr);
    NetworkImage *picture() const { return m_picture; }
    //! The element shown when there is no picture (the placeholder or the fallback box).
    QWidget *shownFallback() const { return m_fallback; }

private:
    NetworkImage *m_picture = nullptr;
    QWidget *m_fallback = nullptr;
};

//! A picture from the program's own assets, with a question-mark glyph when it cannot load.
class SAssetImage : public QWidget
{
    Q_OBJECT
public:
    SAssetImage(const QString &path, tmpl::ImageFit fit = tmpl::ImageFit::Fill,
                std::optional<int> width = {}, std::optional<int> height = {},
                QWidget *parent = nullptr);
    bool isLoaded() const { return !m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    tmpl::ImageFit m_fit;
};

//! A text the user can select and copy; shown as given.
class SText : public QLabel
{
    Q_OBJECT
public:
    explicit SText(const QString &text, std::optional<TextStyle> textStyle = {},
                   Qt::Alignment textAlign = Qt::AlignLeading, QWidget *parent = nullptr);
};

//! A note cut to two lines that opens in full in a dialog when clicked.
class SExpandableText : public QWidget
{
    Q_OBJECT
public:
    explicit SExpandableText(const QString &note, std::optional<TextStyle> textStyle = {},
                             QWidget *parent = nullptr);
    ShrinkLabel *label() const { return m_label; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_note;
    ShrinkLabel *m_label;
};

//! Options of `SBanner`.
struct SBannerOptions
{
    QString subtitle{};
    std::optional<QColor> color{};
    QColor textColor = Qt::white;
};

//! A coloured figure card: an icon, a title and a figure.
class SBanner : public QWidget
{
    Q_OBJECT
public:
    using Options = SBannerOptions;
    SBanner(const QString &title, IconData icon, Options options = {}, QWidget *parent = nullptr);
    //! The two gradient stops as painted now.
    std::pair<QColor, QColor> gradientColors() const;
    bool castsShadow() const;
    ShrinkLabel *titleLabel() const { return m_title; }
    ShrinkLabel *subtitleLabel() const { return m_subtitle; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QColor> m_color;
    ShrinkLabel *m_title;
    ShrinkLabel *m_subtitle = nullptr;
    QWidget *m_iconBox;
};

//! The coloured bottom bar of a dialog that holds its buttons.
class SDialogFooter : public QWidget
{
    Q_OBJECT
public:
    explicit SDialogFooter(QWidget *child, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace widget
