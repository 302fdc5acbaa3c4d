#pragma once

// The faces a form's font falls back to where the system lacks the designed one, in the
// order they are tried: the designed face's successor on Windows, then a face that Wine
// finds on the host, of about its width.
inline constexpr const wchar_t* kFallbackFaces[] = {L"Microsoft Sans Serif",
                                                    L"DejaVu Sans Condensed"};
