// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The seven pieces on the screen-board: their grids and colours, drawing,
// the fit test that reads the board back from video memory, moving with
// redraw, the random draw and the preview of the next piece.
#include <cstdint>

namespace kalmo {

// Characters that tell what a cell of a well holds.
constexpr uint8_t kEmptyCell = 176;     // ░ in the well colour
constexpr uint8_t kLockedCell = 219;    // █, also garbage
constexpr uint8_t kFallingCell = 255;   // part of a falling piece
constexpr uint8_t kBlankedCell = 32;    // only inside one move
constexpr uint8_t kBackdropCell = 197;  // ┼

constexpr int kShapeCount = 7;
constexpr int kRotationCount = 4;
constexpr int kGridRows = 4;
constexpr int kWellBottomRow = 20;

enum class PlaceResult : uint8_t { Free = 0, Landed = 1, Blocked = 2 };

// Four row bytes, top row first; bit 2^(k+1) marks grid column k.
uint8_t ShapeRow(int shape, int rotation, int gridRow);
uint8_t PieceColour(int shape);
uint8_t WellColour(int well);
// Rotation 4 is followed by 1.
int8_t NextRotation(int8_t rotation);

void DrawPiece(int x, int y, int shape, int rotation, uint8_t ch, uint8_t attr);
PlaceResult TestPlace(int x, int y, int shape, int rotation, int player);
// Moves the falling piece of currentPlayer; x, y and rotation are its fields.
PlaceResult MovePiece(int8_t& x, int8_t& y, int8_t& rotation, int newX, int newY, int newRotation,
                      int shape);

int8_t RandomShape();
void ShowPreview(int player);
void HidePreview(int player);

}  // namespace kalmo
