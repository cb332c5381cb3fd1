#pragma once

/// From now on, Alt with a key that no button or menu answers types nothing where text is typed. Qt would type the key
/// itself, so that a teacher who misremembers a mnemonic leaves a stray letter in a question.
void DropStrayMnemonics();
