#pragma once
// Every field of a save record, one "path = value" line each, walked through
// the member tables. The C# interop fixture prints the same form, so two
// records compare field by field as text: objects are numbered on first visit
// (#n) and a later visit prints @n, so sharing shows too; reals print their bits.
#include <string>

class StoreData;

std::string DumpStoreData(const StoreData& data);
