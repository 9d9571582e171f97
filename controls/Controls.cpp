// Placeholder: the control sources replace this file.
