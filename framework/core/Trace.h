#pragma once
// The framework's trace calls name the operation; they do nothing in released builds.
template <class... Args> inline void Trace(const char* /*operation*/, Args&&... /*args*/) {}
