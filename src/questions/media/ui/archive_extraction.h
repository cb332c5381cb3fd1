#pragma once

#include <QObject>

#include <chrono>

class Installation;
class QWidget;
struct AreaRecord;

/// Unpacks the image archives of the area's courses, showing progress. A course that fails is reported, and the
/// others go on.
void ExtractAreaImageArchives(QWidget* parent, const AreaRecord& area, const QString& password);
void ExtractAllImageArchives(QWidget* parent, const Installation& installation);

/// Offers, once in a run, to unpack every archive after a picture took more than five seconds to find.
class SlowPictureWatch : public QObject {
public:
    /// Belongs to `window`, over which it asks. A program has one.
    SlowPictureWatch(const Installation& installation, QWidget* window);
    ~SlowPictureWatch() override;

private:
    void LookupTook(std::chrono::milliseconds time);
    void OfferExtraction();

    const Installation& installation_;
    QWidget* window_;
    bool asked_ = false;
};
