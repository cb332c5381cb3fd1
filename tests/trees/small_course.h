#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/question_numbers.h"
#include "support/test_installation.h"
#include "trees/tree_nodes.h"

/// Question 15 is filed twice in the classification tree, and 13 at a chapter that also has topics.
inline const QString kSmallCourse =
    uR"(
tree: 401 Ohio Standards
# 2 Standard *LS.1:* Living things
## 3 LS.1a*Cells divide
# 4 Earth
tree: 402 Alaska Standards
# 2 Glaciers
tree: 1 Biology
# 2 Life
## 3 Cells
question: 13 Name a cell.
answer: Neuron
### 4 Mitosis
question: 11 First phase?
* Prophase
- Anaphase
standards: 401/3
question: 12 Last phase?
answer: Telophase
### 5 Meiosis
## 6 Genes
question: 14 DNA is a
* molecule
- cell
standards: 402/2
# 7 Unwritten
# 8 Ecology
## 9 Food webs
question: 15 Grass is a
* producer
- consumer
standards: 1/6
question: 16 A fox is a
* consumer
- producer
)"_qs;

class SmallCourseTest : public testing::Test {
protected:
    void AddNode(StandardKey node, int parent, int order, const QString& text = u"Extra"_qs) const {
        course.Standards().Append({.Key = node, .Parent = parent, .Order = order, .Text = text});
    }

    /// Writes the link as a damaged table might hold it.
    void ForceParent(StandardKey node, int parent) const {
        StandardRow row = FindNode(course, node).value();
        row.Parent = parent;
        course.Standards().Update(row);
    }

    /// The children as "node:order", in sibling order.
    QString Children(StandardKey parent) const {
        QStringList children;
        for (const StandardRow& row : course.Standards().Rows(StandardRow::ByParent, parent))
            children << u"%1:%2"_qs.arg(row.Key.Node).arg(row.Order);
        return children.join(u' ');
    }

    TestInstallation installation{kSmallCourse};
    const OpenCourse& course = installation.Course();
};
