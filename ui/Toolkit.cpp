// Placeholder: the toolkit sources replace this file.
