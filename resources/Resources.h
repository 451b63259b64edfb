#pragma once
// Finds the module's embedded resources that are served by name (the editor's backdrop).
// Pure lookup over constant data, any thread.

// The bytes of the resource with that identifier and their count in size; null and 0 for any
// other name, and for a null name.
const char* findEmbeddedResource (const char* name, int& size);
