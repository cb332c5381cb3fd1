#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class Installation;

/// The settings and files that apply to one course. A setting is taken from the first that has it of: course.ini,
/// then options.ini of the course, databases, brand and program folders. Each is read once, when first asked for.
class CourseSettings {
public:
    CourseSettings(const Installation& installation, const QString& courseFolder);

    /// From [Strings].
    [[nodiscard]] QString String(const QString& key, const QString& fallback = {}) const;
    /// From [Flags]; a number other than 0 is true.
    [[nodiscard]] bool Flag(const QString& key, bool fallback) const;

    /// An absolute path as it is, or else the first match in the course, area, databases, brand and program folders.
    /// Empty when there is no such file.
    [[nodiscard]] QString ResolveCourseFilePath(const QString& path) const;

    /// From classification.ini; `group` is 0 for A and 1 for B. Empty when the course does not use the group.
    [[nodiscard]] QString TaxonomyTitle(int group) const;
    /// `entry` counts from 1. Empty after the last.
    [[nodiscard]] QString TaxonomyName(int entry, int group) const;

private:
    [[nodiscard]] std::optional<QString> Find(const QString& section, const QString& key) const;
    [[nodiscard]] QString Taxonomy(const QString& key) const;

    QStringList settingsFiles_;
    QStringList searchFolders_;
    QString classificationFile_;
    mutable QHash<QString, std::optional<QString>> found_;
};
