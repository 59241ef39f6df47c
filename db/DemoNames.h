#pragma once

#include "DemoRandom.h"

#include <QSet>
#include <QString>
#include <optional>

namespace demo {

// Made-up names for the demo league: people are put together from
// syllables (so no real person is named), and no name is handed out twice.
class DemoNames {
public:
    explicit DemoNames(DemoRandom& random) : random_(random) {}

    QString personName();

    // A college as the league stores it: mostly a name, sometimes nothing,
    // "n/a", or a name with stray blanks around it.
    std::optional<QString> college();

private:
    DemoRandom& random_;
    QSet<QString> used_;
};

} // namespace demo
