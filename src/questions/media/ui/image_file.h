#pragma once

#include <QImage>

class CoursePictures;
class QWidget;

/// CoursePictures::Load for a picture that the user asked for, who is told when there is no such file.
QImage LoadImageFile(QWidget* parent, const CoursePictures& pictures, const QString& name);
