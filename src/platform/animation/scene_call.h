#pragma once

#include <QString>

#include <optional>
#include <variant>
#include <vector>

/// One value passed to or from a scene. An empty value is left out of a request.
using SceneValue = std::variant<std::monostate, bool, qint64, double, QString>;
using SceneArguments = std::vector<SceneValue>;

/// A call by name, to a scene or from one.
struct SceneCall {
    QString Name;
    SceneArguments Arguments;
    friend bool operator==(const SceneCall&, const SceneCall&) = default;
};

/// The request text of a call: `<invoke name="f" returntype="xml"><arguments>...</arguments></invoke>`. Texts and the
/// name have &, < and > escaped, so that no argument can change the shape of the request.
[[nodiscard]] QString RequestText(const SceneCall& call);

/// Reads a request of that shape back. Nothing when its root is not `invoke` or it has no name.
[[nodiscard]] std::optional<SceneCall> ReadRequest(const QString& text);

/// The arguments of a short command: split at every comma, "true" and "false" (any case) as flags, numbers as numbers
/// (with a point: a fraction), the rest as text. An empty text gives no arguments.
[[nodiscard]] SceneArguments CommandArguments(const QString& text);

/// Argument `index` from 0 as a whole number; 0 when it is missing or not a number.
[[nodiscard]] qint64 WholeArgument(const SceneArguments& arguments, std::size_t index);
