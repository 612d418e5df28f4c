#pragma once
#include <QtGlobal>

#include <optional>
#include <utility>

namespace bytes {

// What the reader of a stored form gives: the value, or the reason it refused the
// block. Fault is the form's own enum, whose None is the reason of a value.
template<typename Value, typename Fault>
struct Parsed
{
    Parsed(Value read) : value(std::move(read)) {}
    Parsed(Fault refused) : fault(refused) { Q_ASSERT(refused != Fault::None); }

    std::optional<Value> value;
    Fault fault = Fault::None;
};

} // namespace bytes
