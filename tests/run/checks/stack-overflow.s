# Recurses until the stack runs out.
	.text
	.globl	_main
_main:
	pushl	%eax
	call	_main
